// The author's loop: one sentence of the running lesson played over and over, through the
// path a click on its transcript link takes, while the author moves its edges; and the
// sentence's new times put into the lesson's tables.
#pragma once

#include <cstdint>
#include <memory>

namespace orvane {

class frmOrvane;
class Timer;

class AuthorLoop {
  public:
    // The view must outlive the loop; the loop's timer comes from the view's platform.
    AuthorLoop(frmOrvane& view, std::int32_t gapMs);
    ~AuthorLoop();
    AuthorLoop(const AuthorLoop&) = delete;
    AuthorLoop& operator=(const AuthorLoop&) = delete;

    // Sets the sentence's times in SentenceTable, its turn's start and end (as the lesson load
    // makes them: the first non-zero start and the last non-zero end of the turn's sentences)
    // and the clip's signal list. A looped sentence plays again at once. False with nothing
    // changed for no such sentence, no lesson or times outside 0 <= start <= end.
    bool SetTimes(std::int32_t sentence, double start, double end);
    // Starts looping the sentence (-1 ends the loop). False for no such sentence or no lesson.
    bool Loop(std::int32_t sentence);
    // The sentence looped, -1 none: a loop ends when the learner plays something else, or the
    // view stops the sentence.
    std::int32_t Looped() const;
    // Called by the view when a sentence play of the transcript has reached its end.
    void SentenceEnded();

  private:
    void Play();
    void Tick();
    bool Ours() const;

    frmOrvane& view_;
    std::int32_t gapMs_;
    std::unique_ptr<Timer> timer_;
    std::int32_t sentence_ = -1;
    bool waiting_ = false;
    // Where the view's selected link started when our play began: another link selected since
    // means the learner played something else.
    std::int32_t selected_ = -1;
};

}  // namespace orvane
