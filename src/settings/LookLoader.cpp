// LoadLookSettings: the view's size, the wallpapers (main bar, See-All bar and the pieces under
// the rich-text controls), the background colour, the button cursor, the tooltips of the four
// bars and the recorder panel, and the free labels of the main bar.
#include <optional>
#include <string>

#include "module/ModuleState.h"
#include "settings/Loaders.h"
#include "settings/PictureClip.h"
#include "settings/SettingsReader.h"

namespace orvane {
namespace {

// Label indexes are 16-bit on the bar; a larger count would only read absent keys for minutes.
constexpr std::int32_t kLastLabelIndexLimit = 32767;

std::int16_t ToInt16OrFail(double value) {
    std::optional<std::int16_t> v = RoundToInt16(value);
    if (!v) throw SettingValueError("out of the 16-bit range");
    return *v;
}

class LookLoader {
  public:
    explicit LookLoader(LoaderContext& context)
        : c_(context), r_(context), m_(context.module), view_(context.view) {}

    void Run() {
        ButtonBarControl& pavo = view_.frmPavo();
        ViewWindow& window = view_.Window();
        r_.Step([&] { pavo.SetBitmapPath(FolderWithoutSeparator(m_.BitmapFolder)); });
        r_.Step([&] { pavo.SetTop(0); });
        r_.Step([&] { pavo.SetLeft(0); });

        // The view's size is given in pixels; the main bar covers the whole view.
        r_.Read("WIDTH");
        if (!r_.Empty()) {
            r_.Step([&] { window.SetWidth(r_.PixelsXOr(0)); });
            r_.Step([&] { pavo.SetWidth(window.Width() / r_.TwipsPerPixelX()); });
        }
        r_.Read("HEIGHT");
        if (!r_.Empty()) {
            r_.Step([&] { window.SetHeight(r_.PixelsYOr(0)); });
            r_.Step([&] { pavo.SetHeight(window.Height() / r_.TwipsPerPixelY()); });
        }

        MainWallpaper();
        SeeAllWallpaper();

        // A plain colour number; the "RGB(" grammar does not apply here.
        r_.Step("BACKCOLOR", [&] {
            if (!r_.Empty()) window.SetBackColor(r_.LongOr(0));
        });

        ButtonCursor();
        Tooltips();
        Labels();
    }

  private:
    void MainWallpaper() {
        ViewWindow& window = view_.Window();
        std::optional<std::string> path;
        r_.Step("PICTURE", [&] { path = r_.File(m_.BitmapFolder); });
        if (!path) return;
        const std::string value = r_.Value();
        r_.Step([&] { window.SetPicture(view_.GetPlatform().LoadPicture(*path)); });
        r_.Step([&] { m_.WallpaperPicture = window.Picture(); });
        r_.Step([&] { view_.frmPavo().SetBackgroundFile(value); });
        r_.Step([&] { SeeAllBackground(); });
        r_.Step([&] { ClipUnder(view_.rtfText(), 0, 0); });
        BoxBackgrounds();
    }

    void SeeAllWallpaper() {
        ViewWindow& window = view_.Window();
        std::optional<std::string> path;
        r_.Step("frmPavoSeeAll.Wallpaper", [&] { path = r_.File(m_.BitmapFolder); });
        if (!path) return;
        r_.Step([&] { window.SetPicture(view_.GetPlatform().LoadPicture(*path)); });
        r_.Step([&] { SeeAllBackground(); });
        BoxBackgrounds();
    }

    // The See-All bar draws the view's picture where it lies on the view.
    void SeeAllBackground() {
        ViewWindow& window = view_.Window();
        ButtonBarControl& seeAll = view_.frmPavoSeeAll();
        seeAll.SetBackground(window.Picture(), ToInt16OrFail(window.Width() / r_.TwipsPerPixelX()),
                             ToInt16OrFail(window.Height() / r_.TwipsPerPixelY()),
                             ToInt16OrFail(seeAll.Left()), ToInt16OrFail(seeAll.Top()), 1);
    }

    void BoxBackgrounds() {
        ButtonBarControl& seeAll = view_.frmPavoSeeAll();
        for (int i = 0; i < 2; ++i)
            r_.Step([&] { ClipUnder(view_.rtfTextBox(i), seeAll.Left(), seeAll.Top()); });
    }

    // Gives the control the piece of the view's picture that lies under it: its place in
    // pixels, offset by its bar's place on the view.
    void ClipUnder(RichTextControl& text, float barLeft, float barTop) {
        PicturePtr picture = view_.Window().Picture();
        if (!picture) throw SettingValueError("the view has no picture to cut");
        const std::int16_t x = ToInt16OrFail(text.Left() / r_.TwipsPerPixelX() + barLeft);
        const std::int16_t y = ToInt16OrFail(text.Top() / r_.TwipsPerPixelY() + barTop);
        const std::int16_t cx = ToInt16OrFail(text.Width() / r_.TwipsPerPixelX());
        const std::int16_t cy = ToInt16OrFail(text.Height() / r_.TwipsPerPixelY());
        const std::uint32_t handle = picture->Handle();
        if (!c_.picClip) c_.picClip = std::make_unique<CPictureClip>();
        text.SetBackgroundPicture(c_.picClip->CreatePictureClip(handle, x, y, cx, cy));
    }

    void ButtonCursor() {
        r_.Step("BUTTONCURSOR", [&] {
            std::optional<std::string> path = r_.File(m_.SupportFolder);
            if (!path) return;
            // Both are kept only once the picture has loaded: a cursor file without its picture
            // would make the bars show an empty pointer.
            PicturePtr picture = view_.GetPlatform().LoadPicture(*path);
            m_.ButtonCursorFile = r_.Value();
            m_.ButtonCursorPicture = std::move(picture);
        });
        for (ButtonBarControl* bar : Bars()) r_.Step([&] { bar->SetShowToolTips(true); });
        r_.Step([&] { view_.Sr_Interface().SetShowToolTips(true); });
    }

    std::array<ButtonBarControl*, 4> Bars() {
        return {&view_.frmPavo(), &view_.frmPavoSeeAll(), &view_.frmPavoToolbar(),
                &view_.frmPavoNavigation()};
    }

    void Tooltips() {
        RecorderPanelControl& panel = view_.Sr_Interface();
        struct ColourKey {
            const char* key;
            void (ButtonBarControl::*bar)(Colour);
            void (RecorderPanelControl::*panel)(Colour);
        };
        const ColourKey colours[] = {
            {"ToolTip.ForeColor", &ButtonBarControl::SetToolTipForeColor,
             &RecorderPanelControl::SetToolTipForeColor},
            {"ToolTip.BackColor", &ButtonBarControl::SetToolTipBackColor,
             &RecorderPanelControl::SetToolTipBackColor},
            {"ToolTip.ShadowColor", &ButtonBarControl::SetToolTipShadowColor,
             &RecorderPanelControl::SetToolTipShadowColor},
        };
        for (const ColourKey& k : colours) {
            r_.Read(k.key);
            std::optional<Colour> colour = r_.ColourValue();
            if (!colour) continue;
            for (ButtonBarControl* bar : Bars()) r_.Step([&] { (bar->*k.bar)(*colour); });
            r_.Step([&] { (panel.*k.panel)(*colour); });
        }

        // The bars take the number as it is; the panel takes it rounded to 16 bits.
        r_.Read("ToolTip.Time");
        for (ButtonBarControl* bar : Bars())
            r_.Step([&] { bar->SetToolTipTime(r_.NumberOrDefault()); });
        r_.Step([&] { panel.SetToolTipTime(ToInt16OrFail(r_.NumberOrDefault())); });

        r_.Read("ToolTip.FontSize");
        for (ButtonBarControl* bar : Bars())
            r_.Step([&] { bar->SetToolTipFontSize(r_.NumberOrDefault()); });
        r_.Step([&] { panel.SetToolTipFontSize(ToInt16OrFail(r_.NumberOrDefault())); });

        r_.Read("ToolTip.FontBold");
        for (ButtonBarControl* bar : Bars())
            r_.Step([&] { bar->SetToolTipFontBold(r_.BooleanOrDefault()); });
        r_.Step([&] { panel.SetToolTipFontBold(r_.BooleanOrDefault()); });
    }

    void Labels() {
        ButtonBarControl& bar = view_.frmPavo();
        // A count that is not a number leaves the last index at 0: label 0 alone is read.
        std::int32_t last = 0;
        r_.Step("Label.Count", [&] {
            const double count = r_.NumberOrDefault();
            const double rounded = RoundHalfEven(count - 1);
            if (rounded < -2147483648.0 || rounded > 2147483647.0)
                throw SettingValueError("label count out of range");
            last = std::int32_t(rounded);
        });
        if (last > kLastLabelIndexLimit) last = kLastLabelIndexLimit;

        // Top and left are shared by the labels: a conversion that fails keeps the one before.
        std::int32_t top = 0, left = 0;
        for (std::int32_t i = 0; i <= last; ++i) {
            const std::string p = "Label(" + std::to_string(i) + ")";
            r_.Read(p + ".Caption");
            if (r_.Empty()) continue;
            // A caption too short to be quoted leaves the label out rather than repeating the
            // caption of the label before.
            std::optional<std::string> caption;
            r_.Step([&] { caption = r_.Quoted(); });
            r_.Step(p + ".Top", [&] { top = r_.LongOrDefault(); });
            r_.Step(p + ".Left", [&] { left = r_.LongOrDefault(); });
            r_.Step(p + ".FontName", [&] { bar.SetFontName(FontNumber(r_.TextOrDefault())); });
            r_.Step(p + ".FontBold", [&] { bar.SetFontBold(r_.BooleanOrDefault()); });
            r_.Step(p + ".FontItalic", [&] { bar.SetFontItalic(r_.BooleanOrDefault()); });
            r_.Step(p + ".FontUnderline", [&] { bar.SetFontUnderline(r_.BooleanOrDefault()); });
            r_.Step(p + ".FontSize", [&] { bar.SetFontSize(r_.NumberOrDefault()); });
            r_.Step(p + ".ForeColor", [&] { bar.SetForeColor(r_.ColourValue().value_or(0)); });
            r_.Step([&] { bar.SetLabelMode(1); });
            if (caption) r_.Step([&] { bar.AddLabel(left, top, *caption); });
        }
    }

    LoaderContext& c_;
    SettingsReader r_;
    ModuleState& m_;
    ViewControls& view_;
};

}  // namespace

void LoadLookSettings(LoaderContext& context) {
    try {
        LookLoader(context).Run();
    } catch (...) {
        // Every step catches its own failure; this only keeps the promise never to throw.
    }
}

}  // namespace orvane
