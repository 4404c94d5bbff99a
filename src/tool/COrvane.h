// The tool component: what a host creates. It implements IToolTalk, owns the lesson view and
// is the only part of the tool that talks to the host's manager.
#pragma once

#include <memory>
#include <string>

#include "controls/ControlFactory.h"
#include "host/IToolAuthor.h"
#include "host/IToolTalk.h"
#include "settings/PictureClip.h"
#include "view/frmOrvane.h"

namespace orvane {

class AuthorLoop;

class COrvane : public IToolTalk, public IToolAuthor, private frmOrvane::Events {
  public:
    // Class_Initialize. The control set must outlive the component. Every component of the
    // process shares the one module state (tool/Module.h) and hands it to its view and loaders.
    explicit COrvane(ControlFactory& controls);
    // Class_Terminate.
    ~COrvane() override;
    COrvane(const COrvane&) = delete;
    COrvane& operator=(const COrvane&) = delete;

    std::string IToolTalk_ID() const override { return m_ToolID; }
    bool IToolTalk_Init(HostObjectPtr mgr, const std::string& toolId,
                        std::uint32_t parentHwnd) override;
    void IToolTalk_Startup() override;
    void IToolTalk_Shutdown() override;
    void IToolTalk_Move(float left, const MoveValue& top = std::nullopt,
                        const MoveValue& width = std::nullopt,
                        const MoveValue& height = std::nullopt) override;
    float IToolTalk_Left() const override;
    float IToolTalk_Top() const override;
    float IToolTalk_Width() const override;
    float IToolTalk_Height() const override;
    void IToolTalk_SetLeft(float twips) override;
    void IToolTalk_SetTop(float twips) override;
    void IToolTalk_SetWidth(float twips) override;
    void IToolTalk_SetHeight(float twips) override;
    void IToolTalk_Show() override;
    void IToolTalk_Hide() override;
    bool IToolTalk_NavEnabled(const std::string&) const override { return false; }
    void IToolTalk_SetNavEnabled(const std::string&, bool) override {}
    bool IToolTalk_ToolbarEnabled(const std::string&) const override { return false; }
    void IToolTalk_SetToolbarEnabled(const std::string&, bool) override {}

    // The author's view (IToolAuthor.h).
    std::int32_t IToolAuthor_SentenceCount() const override;
    bool IToolAuthor_SentenceTimes(std::int32_t sentence, double& avStart,
                                   double& avEnd) const override;
    bool IToolAuthor_SetSentenceTimes(std::int32_t sentence, double avStart, double avEnd) override;
    bool IToolAuthor_LoopSentence(std::int32_t sentence) override;
    std::int32_t IToolAuthor_LoopedSentence() const override;

    // For the checker and tests: the view and whether the lesson was loaded.
    frmOrvane& View() { return *m_MyForm; }
    ModuleState& Shared() { return module_; }
    bool Started() const { return m_Started; }

  private:
    bool ApplySettings();
    void m_MyForm_NavigationClicked(const std::string& strName);
    void m_MyForm_ToolbarClicked(const std::string& strName);
    void NavigationClicked(const std::string& name) override { m_MyForm_NavigationClicked(name); }
    void ToolbarClicked(const std::string& name) override { m_MyForm_ToolbarClicked(name); }
    void TakeRecorded(std::int32_t turn, const std::string& path) override;
    void CompareStepChanged(const CompareProgress& progress) override;
    void TurnReached(std::int32_t turn, bool played) override;
    void TurnPlayed(std::int32_t turn) override;
    void SentenceEnded() override;
    // The author's loop, made at its first use while a lesson is loaded.
    AuthorLoop* Loop();
    ToolManager& Manager() const;

    ControlFactory& controls_;
    ModuleState& module_;
    std::unique_ptr<frmOrvane> m_MyForm;
    std::unique_ptr<AuthorLoop> authorLoop_;
    std::shared_ptr<ToolManager> m_Manager;
    std::uint32_t m_ParentHwnd = 0;
    std::string m_ToolID;
    bool m_Started = false;
    std::shared_ptr<LessonScriptCollection> m_LessonScript;
    std::unique_ptr<CPictureClip> m_PicClip;
    FontPtr m_TextFont;
};

}  // namespace orvane
