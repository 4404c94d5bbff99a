// LoadLayoutSettings: the main view (video, transcript, main buttons, slider, recorder panel,
// resource files), then the See-All view (its bar, buttons, page label and the two boxes).
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ModuleState.h"
#include "settings/Loaders.h"
#include "settings/SettingsReader.h"

namespace orvane {
namespace {

// Button() takes these in this order, and the order counts: a type, place or flag that fails to
// convert is the one the previous button left behind.
const char* const kMainButtons[] = {"btnTextOn",   "btnTextOff",  "btnVideoStop", "btnVideoPlay",
                                    "btnVideoFwd", "btnVideoRew", "btnNormAudio", "btnSlowAudio",
                                    "btnSeeAll",   "btnCompare",  "btnReplay",    "btnLoop",
                                    "btnShadow",   "btnSlower",   "btnFaster",    "btnPrimed"};
const char* const kSeeAllButtons[] = {"frmPavoSeeAll.btnSlowAudio", "frmPavoSeeAll.btnNormAudio",
                                      "frmPavoSeeAll.btnPrint",     "frmPavoSeeAll.btnPageNext",
                                      "frmPavoSeeAll.btnPagePrev",  "frmPavoSeeAll.btnBack"};
const std::string kBackButton = "frmPavoSeeAll.btnBack";

// The colour marker of the transcript builder around a text.
std::string ColourMarker(const Rgb& rgb, const std::string& text) {
    // A red of 255 with no green or blue around ":" gives \cf(255,0,0):\cf0. There are no spaces
    // inside the brackets, since a space there would make the marker plain text.
    return "\\cf(" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
           std::to_string(rgb[2]) + ")" + text + "\\cf0";
}

// One load of the layout. Nearly all of it goes through r_, whose Step runs one small action and
// lets the rest go on when that action fails. The key of the step decides what the typed reads
// return inside it. Places go straight to the controls, while styles, separators and file names
// are kept in the module.
class LayoutLoader {
  public:
    explicit LayoutLoader(LoaderContext& context)
        : c_(context), r_(context), m_(context.module), view_(context.view) {}

    // The order matters: button_ is not reset between the two views, so the first See-All button
    // can inherit what the last main button left.
    void Run() {
        MainView();
        SeeAllView();
    }

  private:
    // Values of the button block shared by all buttons of a run: a conversion that fails keeps
    // what the button before gave.
    struct ButtonValues {
        // These starting values serve a first button whose own values fail to convert: type 0 at
        // 0,0, hidden and disabled.
        std::int16_t type = 0;
        std::int32_t top = 0, left = 0;
        bool visible = false, enabled = false;
    };

    void MainView() {
        ButtonBarControl& bar = view_.frmPavo();
        r_.Step([&] { bar.SetBitmapPath(FolderWithoutSeparator(m_.BitmapFolder)); });
        // Buttons are added between this call and CompleteBarSetup; EndBarSetup then closes with
        // the same name.
        r_.Step([&] { bar.BeginBarSetup("Orvane"); });

        VideoControl& video = view_.movQelMovie();
        r_.Step("movQelMovie.Top", [&] { video.SetTop(r_.PixelsYOrDefault()); });
        r_.Step("movQelMovie.Left", [&] { video.SetLeft(r_.PixelsXOrDefault()); });
        r_.Step("movQelMovie.Width", [&] { video.SetWidth(r_.PixelsXOrDefault()); });
        r_.Step("movQelMovie.Height", [&] { video.SetHeight(r_.PixelsYOrDefault()); });
        r_.Step("movQelMovie.TimeFormat", [&] { video.SetTimeFormat(r_.NumberOrDefault()); });

        RichTextControl& text = view_.rtfText();
        // The style, the separator switch and the cursor are stored in the module, not set on the
        // control.
        TextBlock("rtfText", text, m_.TranscriptStyle, m_.UseSeperator, m_.TranscriptLinkCursor);
        r_.Step("rtfText.RolloverColor", [&] {
            if (auto colour = r_.ColourValue()) text.SetRolloverColor(*colour);
        });
        ColourText("rtfText.TextFontColor", m_.TextFontColor);
        ColourText("rtfText.ActorFontColor", m_.ActorFontColor);
        r_.Step("rtfText.CultureTipChar", [&] { m_.CultureTipChar = r_.TextOrDefault(); });

        for (const char* name : kMainButtons) Button(bar, name);

        // The video's place has to be set before this block, because the fallbacks are read back
        // from its control: a video with top 600 and height 3600 gives the slider a fallback top
        // of 4200.
        SliderControl& slider = view_.sldVideoSlider();
        r_.Step("sldVideoSlider.Visible", [&] { slider.SetVisible(r_.BooleanOrDefault()); });
        // The slider's defaults put it just under the video, as wide as the video.
        r_.Step("sldVideoSlider.Top",
                [&] { slider.SetTop(r_.PixelsYOr(video.Top() + video.Height())); });
        r_.Step("sldVideoSlider.Left", [&] { slider.SetLeft(r_.PixelsXOr(video.Left())); });
        r_.Step("sldVideoSlider.Width", [&] { slider.SetWidth(r_.PixelsXOr(video.Width())); });
        r_.Step("sldVideoSlider.Height", [&] { slider.SetHeight(r_.PixelsYOrDefault()); });
        r_.Step("sldVideoSlider.Enabled", [&] { slider.SetEnabled(r_.BooleanOrDefault()); });
        r_.Step("sldVideoSlider.BorderStyle", [&] { slider.SetBorderStyle(r_.NumberOrDefault()); });
        r_.Step("sldVideoSlider.ForeColor", [&] {
            if (auto colour = r_.ColourValue()) slider.SetForeColor(*colour);
        });
        r_.Step("sldVideoSlider.BackColor", [&] {
            if (auto colour = r_.ColourValue()) slider.SetBackColor(*colour);
        });

        RecorderPanelControl& panel = view_.Sr_Interface();
        r_.Step("SR_Interface.Top", [&] { panel.SetTop(r_.PixelsYOrDefault()); });
        r_.Step("SR_Interface.Left", [&] { panel.SetLeft(r_.PixelsXOrDefault()); });
        r_.Step("SR_Interface.Height", [&] { panel.SetHeight(r_.PixelsYOrDefault()); });
        r_.Step("SR_Interface.Width", [&] { panel.SetWidth(r_.PixelsXOrDefault()); });
        r_.Step("SR_Interface.MousePointer", [&] { panel.SetMousePointer(r_.IntegerOrDefault()); });
        r_.Step("SR_Interface.MouseIcon", [&] {
            if (auto path = r_.File(m_.BitmapFolder))
                panel.SetMouseIcon(view_.GetPlatform().LoadPicture(*path));
        });
        r_.Step("SR_Interface.MicSwitchToolTip",
                [&] { panel.SetMicSwitchToolTip(r_.TextOrDefault()); });
        r_.Step("SR_Interface.RecordModeButtonToolTip",
                [&] { panel.SetRecordModeButtonToolTip(r_.TextOrDefault()); });
        r_.Step("SR_Interface.PlayButtonToolTip",
                [&] { panel.SetPlayButtonToolTip(r_.TextOrDefault()); });

        // A resource key that is absent leaves its file as the load began: empty.
        r_.Step([&] {
            // The key is read inside the step, so that the result of Read can tell whether it is
            // there. The value is kept as written, not joined to a folder.
            if (r_.Read("Help")) m_.HelpFile = r_.Value();
        });
        r_.Step([&] {
            if (r_.Read("CultureTip")) m_.CultureTipFile = r_.Value();
        });
        r_.Step([&] {
            if (r_.Read("LearningStrategy")) m_.LearningStrategyFile = r_.Value();
        });

        r_.Step([&] { bar.CompleteBarSetup(); });
        r_.Step([&] { bar.EndBarSetup("Orvane"); });
    }

    void SeeAllView() {
        ButtonBarControl& bar = view_.frmPavoSeeAll();
        r_.Step([&] { bar.SetBitmapPath(FolderWithoutSeparator(m_.BitmapFolder)); });
        r_.Step([&] { bar.BeginBarSetup("SeeAll"); });

        // The bar lies on the view: its place is in the view's pixels, applied unconverted.
        r_.Step("frmPavoSeeAll.Visible", [&] { bar.SetVisible(r_.BooleanOrDefault()); });
        r_.Step("frmPavoSeeAll.Top", [&] { bar.SetTop(r_.NumberOrDefault()); });
        r_.Step("frmPavoSeeAll.Left", [&] { bar.SetLeft(r_.NumberOrDefault()); });
        r_.Step("frmPavoSeeAll.Height", [&] { bar.SetHeight(r_.NumberOrDefault()); });
        r_.Step("frmPavoSeeAll.Width", [&] { bar.SetWidth(r_.NumberOrDefault()); });

        for (const char* name : kSeeAllButtons) {
            // kBackButton is a std::string, so this compares characters, not pointers. The label
            // steps are left out when the button was not made.
            if (Button(bar, name) && name == kBackButton) BackLabel(bar);
        }

        PageLabel();

        for (int i = 0; i < 2; ++i) {
            // For i = 1 the keys begin with "frmPavoSeeAll.rtfTextBox(1)". The same index picks
            // the box and its entries in the module, which keeps the styles of the two boxes
            // apart.
            const std::string prefix = "frmPavoSeeAll.rtfTextBox(" + std::to_string(i) + ")";
            RichTextControl& box = view_.rtfTextBox(i);
            TextBlock(prefix, box, m_.BoxStyles[i], m_.BoxUseSeperator[i], m_.BoxLinkCursor[i]);
            r_.Step(prefix + ".RolloverColor", [&] {
                if (auto colour = r_.ColourValue()) box.SetRolloverColor(*colour);
            });
            ColourText(prefix + ".TextFontColor", m_.BoxTextFontColor[i]);
            ColourText(prefix + ".ActorFontColor", m_.BoxActorFontColor[i]);
            r_.Step(prefix + ".CultureTipChar",
                    [&] { m_.BoxCultureTipChar[i] = r_.TextOrDefault(); });
        }

        r_.Step([&] { bar.CompleteBarSetup(); });
        r_.Step([&] { bar.EndBarSetup("SeeAll"); });
    }

    // Place, visibility, text style, separator, link cursor and the fixed property sequence of
    // a rich-text control: the transcript (prefix "rtfText") or a See-All box.
    void TextBlock(const std::string& p, RichTextControl& text, TextStyle& style,
                   std::int16_t& useSeperator, CursorHandle& linkCursor) {
        r_.Step(p + ".Top", [&] { text.SetTop(r_.PixelsYOrDefault()); });
        r_.Step(p + ".Left", [&] { text.SetLeft(r_.PixelsXOrDefault()); });
        r_.Step(p + ".Width", [&] { text.SetWidth(r_.PixelsXOrDefault()); });
        r_.Step(p + ".Height", [&] { text.SetHeight(r_.PixelsYOrDefault()); });
        r_.Step(p + ".Visible", [&] { text.SetVisible(r_.BooleanOrDefault()); });
        FontNameStep(p + ".ActorFontName", style.ActorFontName);
        r_.Step(p + ".ActorFontSize", [&] { style.ActorFontSize = r_.IntegerOrDefault(); });
        FontNameStep(p + ".TextFontName", style.TextFontName);
        r_.Step(p + ".TextFontSize", [&] { style.TextFontSize = r_.IntegerOrDefault(); });
        FontNameStep(p + ".SeperatorFontName", style.SeperatorFontName);
        r_.Step(p + ".SeperatorFontSize", [&] { style.SeperatorFontSize = r_.IntegerOrDefault(); });
        // This has to come before the colour step, which wraps the stored text: "-" with the
        // colour 0,0,255 becomes \cf(0,0,255)-\cf0. The other way round, this assignment would
        // overwrite the marker.
        r_.Step(p + ".SeperatorChar", [&] { style.SeperatorChar = r_.TextOrDefault(); });
        // The marker wraps whatever separator there is, the empty one included.
        r_.Step(p + ".SeperatorFontColor", [&] {
            if (auto rgb = r_.RgbValue())
                style.SeperatorChar = ColourMarker(*rgb, style.SeperatorChar);
        });
        r_.Step(p + ".UseSeperator", [&] { useSeperator = r_.BooleanOrDefault() ? -1 : 0; });
        r_.Step(p + ".LinkCursor", [&] {
            std::optional<std::string> path = r_.File(m_.SupportFolder);
            // When File gives no path the handle becomes 0, so a cursor from an earlier load does
            // not linger.
            linkCursor = path ? view_.GetPlatform().LoadCursorFromFile(*path) : 0;
        });
        // Property A goes to 1 first and back to 0 last, with B and C set in between. As these are
        // separate steps, a failure in one does not keep A from being set back.
        r_.Step([&] { text.SetTextPropertyA(1); });
        r_.Step([&] { text.SetTextPropertyB(0); });
        r_.Step([&] { text.SetTextPropertyC(0); });
        r_.Step([&] { text.SetTextPropertyA(0); });
    }

    void FontNameStep(const std::string& key, std::string& target) {
        r_.Step(key, [&] { target = r_.TextOrDefault(); });
    }

    // A colour kept as its text, only when it parses.
    void ColourText(const std::string& key, std::string& target) {
        // RgbValue serves as a check here: the three numbers are dropped and the text as written
        // is stored, so a bad value keeps the earlier text.
        r_.Step(key, [&] {
            if (r_.RgbValue()) target = r_.Value();
        });
    }

    // The button block: true when the button was created.
    bool Button(ButtonBarControl& bar, const std::string& name) {
        // Stays empty when the key gives no file. The button is then left out before anything is
        // read into button_, so the next button inherits from the last one that had a bitmap.
        std::optional<std::string> path;
        r_.Step(name + ".Bmp", [&] { path = r_.File(m_.BitmapFolder); });
        if (!path) return false;
        // The name as written goes into the definition, not the full path. It is copied now
        // because the steps below move r_ on to other keys.
        const std::string bitmap = r_.Value();
        r_.Step(name + ".Type", [&] { button_.type = r_.IntegerOrDefault(); });
        r_.Step(name + ".Top", [&] { button_.top = r_.LongOrDefault(); });
        r_.Step(name + ".Left", [&] { button_.left = r_.LongOrDefault(); });
        // The definition lists type, bitmap, left, top: type 2, "play.bmp", left 10 and top 20
        // give "2,play.bmp,10,20". Left comes before top here, though the keys are read the other
        // way round.
        r_.Step([&] {
            bar.AddButton(name, std::to_string(button_.type) + "," + bitmap + "," +
                                    std::to_string(button_.left) + "," +
                                    std::to_string(button_.top));
        });
        // The collection is made when the first name is added, and holds each name under itself as
        // key. This is a separate step, so a name is listed even when AddButton failed.
        r_.Step([&] {
            if (!m_.DefinedButtons) m_.DefinedButtons = std::make_shared<Collection<std::string>>();
            m_.DefinedButtons->Add(std::make_shared<std::string>(name), name);
        });
        r_.Step(name + ".Visible", [&] { button_.visible = r_.BooleanOrDefault(); });
        // A visible button is first shown enabled; its Enabled key may then turn it to disabled. A
        // hidden one skips that key, so button_.enabled keeps the value of an earlier visible
        // button.
        r_.Step([&] {
            bar.SetButtonState(name, button_.visible ? ButtonEnabled : ButtonHidden, false);
        });
        if (button_.visible) {
            r_.Step(name + ".Enabled", [&] { button_.enabled = r_.BooleanOrDefault(); });
            r_.Step([&] {
                bar.SetButtonState(name, button_.enabled ? ButtonEnabled : ButtonDisabled, false);
            });
        }
        r_.Step(name + ".ToolTip", [&] { bar.SetButtonToolTip(name, r_.TextOrDefault()); });
        return true;
    }

    // The label of the Back button; the look keys are the bar's as a whole.
    void BackLabel(ButtonBarControl& bar) {
        const std::string p = kBackButton;
        r_.Step(p + ".LabelAlignHorz", [&] { bar.SetLabelAlignHorz(r_.NumberOrDefault()); });
        r_.Step(p + ".LabelAlignVert", [&] { bar.SetLabelAlignVert(r_.NumberOrDefault()); });
        r_.Step(p + ".LabelMarginHorz", [&] { bar.SetLabelMarginHorz(r_.NumberOrDefault()); });
        r_.Step(p + ".LabelMarginVert", [&] { bar.SetLabelMarginVert(r_.NumberOrDefault()); });
        r_.Step(p + ".LabelForeColor", [&] {
            if (auto colour = r_.ColourValue()) bar.SetLabelForeColor(*colour);
        });
        r_.Step(p + ".LabelFontName",
                [&] { bar.SetLabelFontName(FontNumber(r_.TextOrDefault())); });
        r_.Step(p + ".LabelFontSize", [&] { bar.SetLabelFontSize(r_.NumberOrDefault()); });
        r_.Step(p + ".LabelFontBold", [&] { bar.SetLabelFontBold(r_.BooleanOrDefault()); });
        r_.Step(p + ".LabelFontItalic", [&] { bar.SetLabelFontItalic(r_.BooleanOrDefault()); });
        r_.Step(p + ".Label", [&] {
            if (!r_.Empty()) bar.SetButtonLabel(kBackButton, r_.Quoted());
        });
    }

    void PageLabel() {
        const std::string p = "frmPavoSeeAll.lblPageNo";
        LabelControl& label = view_.lblPageNo();
        r_.Step(p + ".Top", [&] { label.SetTop(r_.PixelsYOrDefault()); });
        r_.Step(p + ".Left", [&] { label.SetLeft(r_.PixelsXOrDefault()); });
        r_.Step(p + ".Width", [&] { label.SetWidth(r_.PixelsXOrDefault()); });
        r_.Step(p + ".Height", [&] { label.SetHeight(r_.PixelsYOrDefault()); });
        // Name and size go into the component's own font object, which outlives this loader, so a
        // step that fails leaves what an earlier load put there.
        r_.Step(p + ".FontName", [&] { TextFont().Name = r_.TextOrDefault(); });
        r_.Step(p + ".FontSize", [&] { TextFont().Size = r_.NumberOrDefault(); });
        // Calling TextFont() first makes sure that there is a font to hand over even when both
        // steps above failed before reaching it. The label gets it after name and size are set.
        r_.Step([&] {
            TextFont();
            label.SetFont(c_.textFont);
        });
        r_.Step(p + ".ForeColor", [&] {
            if (auto colour = r_.ColourValue()) label.SetForeColor(*colour);
        });
        r_.Step(p + ".Visible", [&] { label.SetVisible(r_.BooleanOrDefault()); });
        r_.Step([&] { label.ZOrder(0); });
    }

    // The component's font object, made on first use.
    FontObject& TextFont() {
        if (!c_.textFont) c_.textFont = std::make_shared<FontObject>();
        return *c_.textFont;
    }

    LoaderContext& c_;
    SettingsReader r_;
    ModuleState& m_;
    ViewControls& view_;
    ButtonValues button_;
};

}  // namespace

void LoadLayoutSettings(LoaderContext& context) {
    try {
        // Code between the steps, such as finding a control or building a key, is not guarded
        // piece by piece: an exception there ends the whole load, and the settings applied so far
        // stay.
        LayoutLoader(context).Run();
    } catch (...) {
        // Every step catches its own failure; this only keeps the promise never to throw.
    }
}

const std::vector<const char*>& ButtonNames() {
    // Built once, on the first call: the 16 main names, then the 6 of See-All. The entries point
    // at string literals, so they stay valid for the whole run. A name is listed whether or not
    // its button was made.
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all(std::begin(kMainButtons), std::end(kMainButtons));
        all.insert(all.end(), std::begin(kSeeAllButtons), std::end(kSeeAllButtons));
        return all;
    }();
    return names;
}

}  // namespace orvane
