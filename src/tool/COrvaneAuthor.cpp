// The tool's author interface (IToolAuthor.h): the running lesson's sentence times and the
// author's loop. Nothing here throws to the host: a failing control call answers false.
#include "module/ModuleState.h"
#include "tool/COrvane.h"
#include "view/AuthorLoop.h"

namespace orvane {

// Checks the started and loaded state on each call, so a loop made earlier is withheld too while
// the form is not loaded. Making the first loop may throw, so the control calls below run this
// inside their try blocks.
AuthorLoop* COrvane::Loop() {
    if (!m_Started || !m_MyForm || !m_MyForm->Loaded()) return nullptr;
    if (!authorLoop_) authorLoop_ = std::make_unique<AuthorLoop>(*m_MyForm, kLoopGapMs);
    return authorLoop_.get();
}

std::int32_t COrvane::IToolAuthor_SentenceCount() const {
    return m_Started ? std::int32_t(module_.SentenceTable.size()) : 0;
}

bool COrvane::IToolAuthor_SentenceTimes(std::int32_t sentence, double& avStart,
                                        double& avEnd) const {
    const auto& sentences = module_.SentenceTable;
    // Sentences count from 0: with five in the table, 0 to 4 pass and 5 is refused. On refusal
    // avStart and avEnd keep what the caller had in them.
    if (!m_Started || sentence < 0 || std::size_t(sentence) >= sentences.size()) return false;
    avStart = sentences[std::size_t(sentence)].AVStart;
    avEnd = sentences[std::size_t(sentence)].AVEnd;
    return true;
}

bool COrvane::IToolAuthor_SetSentenceTimes(std::int32_t sentence, double avStart, double avEnd) {
    try {
        AuthorLoop* loop = Loop();
        return loop && loop->SetTimes(sentence, avStart, avEnd);
    } catch (...) {
        return false;
    }
}

bool COrvane::IToolAuthor_LoopSentence(std::int32_t sentence) {
    try {
        AuthorLoop* loop = Loop();
        return loop && loop->Loop(sentence);
    } catch (...) {
        return false;
    }
}

std::int32_t COrvane::IToolAuthor_LoopedSentence() const {
    // Reads authorLoop_ directly rather than through Loop(), so asking never makes a loop; -1
    // stands for none made yet.
    return authorLoop_ ? authorLoop_->Looped() : -1;
}

void COrvane::SentenceEnded() {
    if (authorLoop_) authorLoop_->SentenceEnded();
}

}  // namespace orvane
