/*
 * Connects a host's manager to the lesson view. Init keeps the manager and the lesson script,
 * places the view in the host's window and applies the settings; Startup loads the script once and
 * passes to Show, which publishes the help resources and starts the view. Events of the view come
 * back through the callbacks at the end and go on to the manager. The loaders and this class
 * exchange file names, folders and collections through the shared module state, so Init has to
 * come before Startup.
 */
#include "tool/COrvane.h"

#include "view/AuthorLoop.h"

#include "lesson/LessonLoader.h"
#include "settings/Loaders.h"
#include "tool/Module.h"
#include "util/Number.h"

namespace orvane {

COrvane::COrvane(ControlFactory& controls) : controls_(controls), module_(Module()) {
    m_MyForm = std::make_unique<frmOrvane>(controls_, module_);
    m_MyForm->SetEvents(this);
    module_.DefinedButtons = std::make_shared<Collection<std::string>>();
}

COrvane::~COrvane() {
    // Fetched first because the pumping below still needs the platform after the view is gone.
    Platform& platform = controls_.GetPlatform();
    authorLoop_.reset();
    m_Manager.reset();
    // The view holds a plain pointer to this object, so it is taken back before the view is
    // destroyed; otherwise an event raised during its teardown could call into a half-destroyed
    // component.
    m_MyForm->SetEvents(nullptr);
    m_MyForm.reset();
    m_PicClip.reset();
    m_TextFont.reset();
    m_LessonScript.reset();

    // Events still queued run while the collections go, as they would at a host's release.
    ModuleState& m = module_;
    if (m.DefinedButtons) {
        // Clear empties the collection even for another holder of the shared pointer; reset alone
        // would only drop this reference.
        m.DefinedButtons->Clear();
        m.DefinedButtons.reset();
    }
    platform.PumpEvents();
    for (auto& turns : m.BoxAllTurns) {
        if (turns) turns->Clear();
        turns.reset();
    }
    platform.PumpEvents();
    for (auto& sentences : m.BoxAllSentences) {
        if (sentences) sentences->Clear();
        sentences.reset();
    }
    platform.PumpEvents();
    for (PageRecord& page : m.PageTable) {
        for (auto& box : page.BoxSentences) {
            if (box) box->Clear();
            box.reset();
        }
    }
    m.WallpaperPicture.reset();
}

// Gives a reference, never null: without a manager it throws ToolError. The notification callbacks
// below call it inside their try blocks, so there a missing manager is swallowed like a failing
// one.
ToolManager& COrvane::Manager() const {
    if (!m_Manager) throw ToolError("the tool has no manager: IToolTalk_Init has not succeeded");
    return *m_Manager;
}

bool COrvane::IToolTalk_Init(HostObjectPtr mgr, const std::string& toolId,
                             std::uint32_t parentHwnd) {
    bool result = true;
    try {
        auto manager = std::dynamic_pointer_cast<ToolManager>(mgr);
        if (!manager) return false;
        // Stored before the script is fetched, so an Init that fails further down still leaves a
        // manager that later calls can use.
        m_Manager = std::move(manager);
        m_ParentHwnd = parentHwnd;
        m_ToolID = toolId;
        auto script =
            std::dynamic_pointer_cast<LessonScriptCollection>(m_Manager->GetLessonScript(*this));
        if (!script) return false;
        m_LessonScript = std::move(script);

        Platform& platform = controls_.GetPlatform();
        WindowHandle client = platform.FindWindowEx(m_ParentHwnd, 0, "MDIClient", "");
        WindowHandle view = m_MyForm->hWnd();
        platform.SetParent(view, client);
        // Styles are read, changed and written back so that the other bits survive. With the Win32
        // values, an extended style of 0x00040100 loses WS_EX_APPWINDOW (0x00040000), gains
        // WS_EX_MDICHILD (0x40) and ends as 0x00000140.
        std::int32_t style = platform.GetWindowLong(view, GWL_STYLE);
        platform.SetWindowLong(view, GWL_STYLE, style | WS_CHILD);
        std::int32_t exStyle = platform.GetWindowLong(view, GWL_EXSTYLE);
        platform.SetWindowLong(view, GWL_EXSTYLE, (exStyle & ~WS_EX_APPWINDOW) | WS_EX_MDICHILD);
    } catch (...) {
        return false;
    }
    // Failed settings do not fail Init: the host gets a ReportSettings status and the result stays
    // true.
    if (!ApplySettings()) {
        try {
            m_Manager->ReportStatus(*this, ReportSettings, "");
        } catch (...) {
            // The host could not take the report; the settings are still what they are.
        }
    }
    // The clip players may start loading the lesson's clip while the host and Startup go on.
    try {
        PrepareLessonClip(*m_MyForm, module_, *m_LessonScript);
    } catch (...) {
        // Only a hint: the load opens the clip in any case.
    }
    return result;
}

// Returns false when the settings are missing, empty or a call throws. Nothing is rolled back:
// folders and settings applied before the failure stay, and the loaders after it do not run.
bool COrvane::ApplySettings() {
    try {
        ModuleState& m = module_;
        ToolManager& manager = Manager();
        m.BitmapFolder = manager.GetBitmapFolder(*this);
        m.AudioFolder = manager.GetAudioFolder(*this);
        m.SupportFolder = manager.GetSupportFolder(*this);
        m.VideoFolder = manager.GetVideoFolder(*this);
        // Asked for by tool id and not by component, so Init must have set m_ToolID already.
        m.TempFolder = manager.GetToolFolder(m_ToolID, "Temp");
        auto settings = std::dynamic_pointer_cast<SettingsCollection>(manager.GetSettings(*this));
        if (!settings) return false;
        if (settings->Count() == 0) return false;
        LoaderContext context{*m_MyForm, module_, manager, *this, *settings, m_PicClip, m_TextFont};
        LoadLayoutSettings(context);
        LoadLookSettings(context);
        // One loader serves both bars; the bar and the key prefix passed in tell the two runs
        // apart.
        LoadBarSettings(context, m_MyForm->frmPavoNavigation(), "Nav.");
        LoadBarSettings(context, m_MyForm->frmPavoToolbar(), "Toolbar.");
        LoadDrillSettings(context);
        return true;
    } catch (...) {
        return false;
    }
}

void COrvane::IToolTalk_Startup() {
    // Called again from an event the load ran: the load under way shows the lesson.
    if (m_MyForm->Loading()) return;
    if (!m_Started) {
        m_MyForm->EnsureLoaded();
        // An Init that failed before the script was fetched leaves none to load.
        if (!m_LessonScript)
            throw ToolError("the tool has no lesson script: IToolTalk_Init has not succeeded");
        LessonContext context{*m_MyForm, module_, Manager(), *this};
        try {
            LoadLessonScript(context, *m_LessonScript);
        } catch (const LoadStopped&) {
            // The host shut the tool down while the lesson loaded: nothing is left to show.
            return;
        }
        // Set only after a complete load, so a load that stopped or threw is tried again at the
        // next Startup or Show.
        m_Started = true;
    }
    IToolTalk_Show();
}

// Show and Startup call each other, but only once round: Startup sets m_Started before it calls
// back, so the second Show runs on.
void COrvane::IToolTalk_Show() {
    if (m_MyForm->Loading()) return;
    if (!m_Started) {
        IToolTalk_Startup();
        return;
    }
    ModuleState& m = module_;
    m_MyForm->EnsureLoaded();
    m_MyForm->SR().SetLanguage("USEnglish", 1);
    const std::pair<const char*, const std::string*> resources[] = {
        {"Help", &m.HelpFile},
        {"Culture Tips", &m.CultureTipFile},
        {"Learning Strategies", &m.LearningStrategyFile}};
    for (const auto& [name, file] : resources) {
        if (!file->empty())
            Manager().SetResourceState(name, ResourceAvailable, *file);
        else
            Manager().SetResourceState(name, ResourceUnavailable, std::nullopt);
    }
    // Read before Start, so it tells whether the view had been started before this call. A Show
    // after a Hide therefore keeps the learner's place and does not ask the host for a turn.
    const bool first = !m_MyForm->Startup().ViewStarted;
    m_MyForm->Start();
    // The first start takes the learner back to where the host says they left the lesson.
    if (first) m_MyForm->GoToTurn(Manager().ResumeTurn(*this, std::int32_t(m.SpeakerTable.size())));
}

void COrvane::IToolTalk_Hide() {
    m_MyForm->EnsureLoaded();
    m_MyForm->frmPavoSeeAll().SetVisible(false);
    m_MyForm->SR().Close();
    // The next Show sets this state again from the module's file name.
    Manager().SetResourceState("Learning Strategies", ResourceUnavailable, std::nullopt);
    m_MyForm->Window().SetVisible(false);
}

void COrvane::IToolTalk_Shutdown() {
    authorLoop_.reset();
    if (m_MyForm) m_MyForm->Unload();
    // The manager is told last, once the loop is gone and the view unloaded.
    Manager().ToolShutdown(*this);
}

namespace {

// No value keeps the present measure, a double is narrowed to float, and a text goes through
// ParseDecimal: "120.5" gives 120.5 on every machine, while "abc" throws.
float MoveNumber(const MoveValue& value, float present) {
    if (!value) return present;
    if (const double* number = std::get_if<double>(&*value)) return float(*number);
    std::optional<double> parsed = ParseDecimal(std::get<std::string>(*value));
    if (!parsed)
        throw ToolError("IToolTalk_Move: \"" + std::get<std::string>(*value) +
                        "\" is not a number");
    return float(*parsed);
}

}  // namespace

void COrvane::IToolTalk_Move(float left, const MoveValue& top, const MoveValue& width,
                             const MoveValue& height) {
    m_MyForm->EnsureLoaded();
    ViewWindow& window = m_MyForm->Window();
    // All three values are converted before the window is touched, so a bad height leaves it where
    // it was.
    float t = MoveNumber(top, window.Top());
    float w = MoveNumber(width, window.Width());
    float h = MoveNumber(height, window.Height());
    window.Move(left, t, w, h);
    m_MyForm->Form_Resize();
}

// Even a plain query may load the view first, since EnsureLoaded precedes every access to its
// window.
float COrvane::IToolTalk_Left() const {
    m_MyForm->EnsureLoaded();
    return m_MyForm->Window().Left();
}
float COrvane::IToolTalk_Top() const {
    m_MyForm->EnsureLoaded();
    return m_MyForm->Window().Top();
}
float COrvane::IToolTalk_Width() const {
    m_MyForm->EnsureLoaded();
    return m_MyForm->Window().Width();
}
float COrvane::IToolTalk_Height() const {
    m_MyForm->EnsureLoaded();
    return m_MyForm->Window().Height();
}
void COrvane::IToolTalk_SetLeft(float twips) {
    m_MyForm->EnsureLoaded();
    m_MyForm->Window().SetLeft(twips);
}
void COrvane::IToolTalk_SetTop(float twips) {
    m_MyForm->EnsureLoaded();
    m_MyForm->Window().SetTop(twips);
}
void COrvane::IToolTalk_SetWidth(float twips) {
    m_MyForm->EnsureLoaded();
    m_MyForm->Window().SetWidth(twips);
    // Width and height changes run the layout again; the left and top setters skip it because the
    // size stays the same.
    m_MyForm->Form_Resize();
}
void COrvane::IToolTalk_SetHeight(float twips) {
    m_MyForm->EnsureLoaded();
    m_MyForm->Window().SetHeight(twips);
    m_MyForm->Form_Resize();
}

// Unlike the notifications below, a manager failure here is passed on to the view.
void COrvane::m_MyForm_NavigationClicked(const std::string& strName) {
    Manager().NotifyNavigation(*this, strName);
}

void COrvane::TakeRecorded(std::int32_t turn, const std::string& path) {
    try {
        Manager().TakeRecorded(*this, turn, path);
    } catch (...) {
        // Keeping a copy is the host's affair: the recording itself is in place.
    }
}

void COrvane::CompareStepChanged(const CompareProgress& progress) {
    try {
        Manager().CompareStep(*this, progress);
    } catch (...) {
        // What the host shows of the sequence does not change what is played.
    }
}

void COrvane::TurnReached(std::int32_t turn, bool played) {
    try {
        Manager().TurnReached(*this, turn, played);
    } catch (...) {
        // The host's note of the place is its own affair.
    }
}

void COrvane::TurnPlayed(std::int32_t turn) {
    try {
        Manager().TurnPlayed(*this, turn);
    } catch (...) {
        // The host's note of the progress is its own affair.
    }
}

void COrvane::m_MyForm_ToolbarClicked(const std::string& strName) {
    std::string upper;
    // Only ASCII letters are raised, whatever the locale, and only for the comparison: "Culture
    // Tips" matches "CULTURE TIPS", but the manager receives the name as the button gave it.
    for (char c : strName) upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    ModuleState& m = module_;
    const std::string* file = nullptr;
    if (upper == "HELP")
        file = &m.HelpFile;
    else if (upper == "CULTURE TIPS")
        file = &m.CultureTipFile;
    else if (upper == "LEARNING STRATEGIES")
        file = &m.LearningStrategyFile;
    if (file)
        Manager().SetResourceState(strName, ResourceOpen, *file);
    else
        Manager().NotifyToolbar(*this, strName);
}

}  // namespace orvane
