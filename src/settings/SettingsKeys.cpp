/*
 * Expands lists of owners and properties into one flat table of settings keys, and answers lookups
 * by name from it. Groups() gives the lists, TheTable() joins them once on first use and indexes
 * the names in lower case, and FindSettingsKey() tries a key as written before it tries the key
 * with its index replaced by "(#)". The table does not change after that, so references and
 * pointers into it stay good while the program runs. SettingsReader parses the fallback texts with
 * the same functions as an author's values. ResetSettingsValues() stands apart from the table and
 * works on ModuleState alone.
 */
#include "settings/SettingsKeys.h"

#include <unordered_map>

#include "module/ModuleState.h"
#include "settings/Loaders.h"
#include "util/Text.h"

namespace orvane {
namespace {

using K = KeyKind;

// One property before it is joined with its owners. The fallback must parse as the kind wherever a
// loader uses an "OrDefault" method, because a text that does not parse makes that method throw.
// Where the fallback is empty, shown tells the author in words what happens instead.
struct Property {
    const char* name;  // "" for the owner alone
    KeyKind kind;
    const char* fallback;
    const char* shown;  // null: the fallback as it is
};

// Owners times properties; "" for keys without an owner.
struct Group {
    // Each owner is joined with each property: two owners and five properties make ten keys, all
    // with the same loader.
    std::vector<std::string> owners;
    std::vector<Property> properties;
    KeyLoader loader;
};

// Shared by three owners in Groups(), so one row here makes three keys. "50 twips" is used as 50
// twips, while a bare number such as "0" is taken as pixels and converted. The spelling
// "Seperator" is part of the key that is matched, so changing it here would stop settings that use
// it from being found.
const std::vector<Property> kTextBlock = {
    {"Top", K::Pixels, "0", nullptr},
    {"Left", K::Pixels, "0", nullptr},
    {"Width", K::Pixels, "50 twips", "50 twips (about 3 px)"},
    {"Height", K::Pixels, "100 twips", "100 twips (about 7 px)"},
    {"Visible", K::Boolean, "False", nullptr},
    {"ActorFontName", K::FontName, "MS Sans Serif", nullptr},
    {"ActorFontSize", K::Integer, "10", nullptr},
    {"TextFontName", K::FontName, "MS Sans Serif", nullptr},
    {"TextFontSize", K::Integer, "10", nullptr},
    {"SeperatorFontName", K::FontName, "MS Sans Serif", nullptr},
    {"SeperatorFontSize", K::Integer, "10", nullptr},
    {"SeperatorChar", K::Text, "", "empty"},
    {"SeperatorFontColor", K::RgbColour, "", "the text colour"},
    {"UseSeperator", K::Boolean, "False", nullptr},
    {"LinkCursor", K::File, "", "the ordinary pointer"},
    {"RolloverColor", K::RgbColour, "", "red"},
    {"TextFontColor", K::RgbColour, "", "the text colour"},
    {"ActorFontColor", K::RgbColour, "", "the text colour"},
    {"CultureTipChar", K::Text, "\xC2\xA7", nullptr},  // the section sign
};

// Joined with the names from ButtonNames(). Top and Left are of kind Long here, not Pixels as in
// the text block, so they are whole numbers without a conversion to twips.
const std::vector<Property> kButton = {
    {"Bmp", K::File, "", "no button"},        {"Type", K::Integer, "109", nullptr},
    {"Top", K::Long, "0", nullptr},           {"Left", K::Long, "0", nullptr},
    {"Visible", K::Boolean, "True", nullptr}, {"Enabled", K::Boolean, "True", nullptr},
    {"ToolTip", K::Text, "", "none"},
};

// Groups() copies this list for the bars and adds their script. Like the two lists above it is
// filled during static initialization, so the table must not be asked for from another source
// file's static initializer, which may run earlier.
const std::vector<Property> kBarPlace = {
    {"Top", K::Number, "0", nullptr},
    {"Left", K::Number, "0", nullptr},
    {"Width", K::Number, "0", nullptr},
    {"Height", K::Number, "0", nullptr},
};

// The braces pick the constructor that takes a pair of iterators: an iterator does not convert to
// a string, so no list of two elements is made. Each C string is copied into a std::string.
std::vector<std::string> Names(const std::vector<const char*>& names) {
    return {names.begin(), names.end()};
}

// The order is the one a "did you mean" prefers among equally near keys.
std::vector<Group> Groups() {
    // Works on a copy, since the shared list is const; the added row gives "Nav.Script" and
    // "Toolbar.Script".
    std::vector<Property> bar = kBarPlace;
    bar.push_back({"Script", K::File, "", "no buttons"});
    // An owner may stand in more than one group: frmPavoSeeAll does, because its Wallpaper key
    // belongs to the Look loader and its place to Layout. A key that a loader reads with an
    // "OrDefault" method needs its row here, or the read throws for a missing or empty value.
    return {
        {{""},
         {{"WIDTH", K::Pixels, "", "none: give it"},
          {"HEIGHT", K::Pixels, "", "none: give it"},
          {"PICTURE", K::File, "", "none"},
          {"BACKCOLOR", K::ColourNumber, "", "the system's window colour"},
          {"BUTTONCURSOR", K::File, "", "the ordinary pointer"}},
         KeyLoader::Look},
        {{""},
         {{"Help", K::Text, "", "none"},
          {"CultureTip", K::Text, "", "none"},
          {"LearningStrategy", K::Text, "", "none"}},
         KeyLoader::Layout},
        {{"movQelMovie"},
         {{"Top", K::Pixels, "0", nullptr},
          {"Left", K::Pixels, "0", nullptr},
          {"Width", K::Pixels, "10 twips", "10 twips (less than 1 px)"},
          {"Height", K::Pixels, "10 twips", "10 twips (less than 1 px)"},
          {"TimeFormat", K::Number, "0", nullptr}},
         KeyLoader::Layout},
        {{"rtfText", "frmPavoSeeAll.rtfTextBox(0)", "frmPavoSeeAll.rtfTextBox(1)"},
         kTextBlock,
         KeyLoader::Layout},
        {Names(ButtonNames()), kButton, KeyLoader::Layout},
        {{"frmPavoSeeAll.btnBack"},
         {{"LabelAlignHorz", K::Number, "0", nullptr},
          {"LabelAlignVert", K::Number, "0", nullptr},
          {"LabelMarginHorz", K::Number, "0", nullptr},
          {"LabelMarginVert", K::Number, "0", nullptr},
          {"LabelForeColor", K::RgbColour, "", "black"},
          {"LabelFontName", K::FontName, "Times New Roman", nullptr},
          {"LabelFontSize", K::Number, "10", nullptr},
          {"LabelFontBold", K::Boolean, "False", nullptr},
          {"LabelFontItalic", K::Boolean, "False", nullptr},
          {"Label", K::Quoted, "", "no label"}},
         KeyLoader::Layout},
        {{"frmPavoSeeAll"},
         {{"Visible", K::Boolean, "True", nullptr},
          {"Top", K::Number, "0", nullptr},
          {"Left", K::Number, "0", nullptr},
          {"Width", K::Number, "0", nullptr},
          {"Height", K::Number, "0", nullptr}},
         KeyLoader::Layout},
        {{"frmPavoSeeAll"}, {{"Wallpaper", K::File, "", "the main wallpaper"}}, KeyLoader::Look},
        {{"frmPavoSeeAll.lblPageNo"},
         {{"Top", K::Pixels, "0", nullptr},
          {"Left", K::Pixels, "0", nullptr},
          {"Width", K::Pixels, "0", nullptr},
          {"Height", K::Pixels, "0", nullptr},
          {"FontName", K::FontName, "MS Sans Serif", nullptr},
          {"FontSize", K::Number, "8", nullptr},
          {"ForeColor", K::RgbColour, "", "black"},
          {"Visible", K::Boolean, "True", nullptr}},
         KeyLoader::Layout},
        {{"sldVideoSlider"},
         {{"Visible", K::Boolean, "True", nullptr},
          // The place and width follow the clip's: the loader computes them.
          {"Top", K::Pixels, "", "just under the clip"},
          {"Left", K::Pixels, "", "the clip's left"},
          {"Width", K::Pixels, "", "the clip's width"},
          {"Height", K::Pixels, "20", "20 px"},
          {"Enabled", K::Boolean, "True", nullptr},
          {"BorderStyle", K::Number, "0", nullptr},
          {"ForeColor", K::RgbColour, "", "the style's"},
          {"BackColor", K::RgbColour, "", "the style's"}},
         KeyLoader::Layout},
        {{"SR_Interface"},
         {{"Top", K::Pixels, "20", "20 px"},
          {"Left", K::Pixels, "20", "20 px"},
          {"Width", K::Pixels, "20", "20 px"},
          {"Height", K::Pixels, "20", "20 px"},
          {"MousePointer", K::Integer, "0", nullptr},
          {"MouseIcon", K::File, "", "none"},
          {"MicSwitchToolTip", K::Text, "", "none"},
          {"RecordModeButtonToolTip", K::Text, "", "none"},
          {"PlayButtonToolTip", K::Text, "", "none"}},
         KeyLoader::Layout},
        {{"ToolTip"},
         {{"ForeColor", K::RgbColour, "", "black"},
          {"BackColor", K::RgbColour, "", "pale yellow"},
          {"ShadowColor", K::RgbColour, "", "grey"},
          {"Time", K::Number, "1000", nullptr},
          {"FontSize", K::Number, "10", nullptr},
          {"FontBold", K::Boolean, "False", nullptr}},
         KeyLoader::Look},
        {{"Label"}, {{"Count", K::Number, "0", "0 (no labels)"}}, KeyLoader::Look},
        {{"Label(#)"},
         {{"Caption", K::Quoted, "", "no label"},
          {"Top", K::Long, "0", nullptr},
          {"Left", K::Long, "0", nullptr},
          {"FontName", K::FontName, "Times New Roman", nullptr},
          {"FontBold", K::Boolean, "False", nullptr},
          {"FontItalic", K::Boolean, "False", nullptr},
          {"FontUnderline", K::Boolean, "False", nullptr},
          {"FontSize", K::Number, "10", nullptr},
          {"ForeColor", K::RgbColour, "", "black"}},
         KeyLoader::Look},
        {{"Nav", "Toolbar"}, bar, KeyLoader::Bar},
        // What a drill key does not give keeps the view's own default.
        {{"Drill"},
         {{"Mode", K::Drill, "", "off"},
          {"Factor", K::Drill, "", "1.5"},
          {"Loop", K::Drill, "", "3"},
          {"Gap", K::Drill, "", "1000"},
          {"Primed", K::Drill, "", "off"}},
         KeyLoader::Drill},
        {{"Playback"}, {{"Speed", K::Drill, "", "1"}}, KeyLoader::Drill},
    };
}

// The map holds indexes and not pointers, because keys may move its elements in memory while it
// grows.
struct Table {
    std::vector<SettingsKey> keys;
    std::unordered_map<std::string, std::size_t> byName;  // lower case -> index
};

// The function-local static is built by the first call, and the language makes later or concurrent
// calls wait for that one build.
const Table& TheTable() {
    static const Table table = [] {
        Table t;
        for (const Group& g : Groups()) {
            for (const std::string& owner : g.owners) {
                for (const Property& p : g.properties) {
                    const std::string property = p.name;
                    // The dot is written only between two non-empty parts: "ToolTip" and "Time"
                    // give "ToolTip.Time", while "" and "WIDTH" give "WIDTH".
                    std::string name = owner.empty()      ? property
                                       : property.empty() ? owner
                                                          : owner + "." + property;
                    // The size before the push is the index the new entry will get, so this must
                    // come before push_back; it must also read the name before the next statement
                    // moves it away. If a name came twice, emplace would keep the first index, and
                    // lookups would find the earlier entry.
                    t.byName.emplace(LowerAscii(name), t.keys.size());
                    t.keys.push_back({std::move(name), p.kind, p.fallback,
                                      p.shown ? p.shown : p.fallback, g.loader});
                }
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<SettingsKey>& SettingsKeys() {
    return TheTable().keys;
}

// Walks the key once and copies it in lower case, except for a bracketed run of digits.
// "Label(12).Top" gives "label(#).top" and the index "12". "Label().Top" and "Label(x).Top" keep
// their brackets, as these hold no index.
std::string SettingsKeyPattern(std::string_view key, std::string* index) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '(') {
            // For "Label(12).Top" i is 5 and j stops at 8, the closing bracket, so the digits are
            // the 8 - 5 - 1 = 2 characters from position 6.
            std::size_t j = i + 1;
            while (j < key.size() && key[j] >= '0' && key[j] <= '9') ++j;
            // At least one digit and a closing bracket are required; the size test comes before
            // key[j] is read, for a key that ends in its digits.
            if (j > i + 1 && j < key.size() && key[j] == ')') {
                if (index && index->empty()) *index = std::string(key.substr(i + 1, j - i - 1));
                out += "(#)";
                // Leaves i on the closing bracket; the loop's own step then moves past it.
                i = j;
                continue;
            }
        }
        out += LowerAscii(key[i]);
    }
    return out;
}

// The order of the two lookups matters little for labels but the first is needed for the boxes:
// "frmPavoSeeAll.rtfTextBox(0).Top" is stored with its digit and would be missed as "(#)".
// "Label(7).Top" fails the first lookup and is found by the second, and
// "frmPavoSeeAll.rtfTextBox(2).Top" fails both.
const SettingsKey* FindSettingsKey(std::string_view key) {
    const Table& t = TheTable();
    // The See-All boxes' keys name their index (only 0 and 1 are keys); a label's is "(#)".
    auto it = t.byName.find(LowerAscii(key));
    if (it == t.byName.end()) it = t.byName.find(SettingsKeyPattern(key));
    // The entry belongs to the static table; the caller must not delete it.
    return it == t.byName.end() ? nullptr : &t.keys[it->second];
}

// There is no default label, so a compiler that checks switches can point out a new kind without
// words.
std::string_view KindWords(KeyKind kind) {
    switch (kind) {
        case KeyKind::Number:
            return "number";
        case KeyKind::Pixels:
            return "pixels";
        case KeyKind::Integer:
            return "integer";
        case KeyKind::Long:
            return "long";
        case KeyKind::Boolean:
            return "boolean";
        case KeyKind::RgbColour:
            return "colour";
        case KeyKind::ColourNumber:
            return "colour number";
        case KeyKind::Text:
            return "text";
        case KeyKind::Quoted:
            return "quoted text";
        case KeyKind::FontName:
            return "font name";
        case KeyKind::File:
            return "file";
        case KeyKind::Drill:
            return "drill value";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Copies from a default-constructed ModuleState, so the initial values are written in one place
// only. Fields not listed here keep their values, among them BitmapFolder and SupportFolder, which
// the look loader needs to find its files. A new field that a loader fills from the settings has
// to be added to this list, or it carries over from one course to the next.
void ResetSettingsValues(ModuleState& m) {
    const ModuleState fresh;
    m.HelpFile = fresh.HelpFile;
    m.CultureTipFile = fresh.CultureTipFile;
    m.LearningStrategyFile = fresh.LearningStrategyFile;
    m.TranscriptStyle = fresh.TranscriptStyle;
    m.UseSeperator = fresh.UseSeperator;
    m.TextFontColor = fresh.TextFontColor;
    m.ActorFontColor = fresh.ActorFontColor;
    m.CultureTipChar = fresh.CultureTipChar;
    m.TranscriptLinkCursor = fresh.TranscriptLinkCursor;
    m.BoxStyles = fresh.BoxStyles;
    m.BoxUseSeperator = fresh.BoxUseSeperator;
    m.BoxTextFontColor = fresh.BoxTextFontColor;
    m.BoxActorFontColor = fresh.BoxActorFontColor;
    m.BoxCultureTipChar = fresh.BoxCultureTipChar;
    m.BoxLinkCursor = fresh.BoxLinkCursor;
    m.WallpaperPicture = fresh.WallpaperPicture;
    // The cursor's file name and picture go back together, as the look loader also sets them as a
    // pair.
    m.ButtonCursorFile = fresh.ButtonCursorFile;
    m.ButtonCursorPicture = fresh.ButtonCursorPicture;
    m.CourseDrill = fresh.CourseDrill;
}

}  // namespace orvane
