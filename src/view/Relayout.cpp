// The view at another size: the whole layout is scaled to fit the window, aspect kept and
// centred, and every control is placed again as at start, so that the transcript's stored line
// numbers are those of the text as it is now shown.
#include <algorithm>
#include <cmath>

#include "lesson/Locate.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {
namespace {

// Places a control again where it already is: the platform's scale is taken up on the way.
template <typename Control>
void PlaceAgain(Control& control) {
    control.SetLeft(control.Left());
    control.SetTop(control.Top());
    control.SetWidth(control.Width());
    control.SetHeight(control.Height());
}

}  // namespace

ViewFit frmOrvane::FitToWindow() {
    ViewFit fit;
    if (!loaded_) return fit;
    Platform& platform = GetPlatform();
    // The main bar covers the view as the settings lay it out: its extent is the layout's size.
    const double layoutWidth = double(frmPavo().Left()) + frmPavo().Width();
    const double layoutHeight = double(frmPavo().Top()) + frmPavo().Height();
    const double windowWidth = Window().Width() / platform.TwipsPerPixelX();
    const double windowHeight = Window().Height() / platform.TwipsPerPixelY();
    if (layoutWidth < 1 || layoutHeight < 1 || windowWidth < 1 || windowHeight < 1) return fit;
    fit.scale = std::min(windowWidth / layoutWidth, windowHeight / layoutHeight);
    // Whole pixels (never below 0: the layout that fills a side exactly starts at its edge).
    fit.originX = std::max(0.0, std::floor((windowWidth - layoutWidth * fit.scale) / 2 + 1e-6));
    fit.originY = std::max(0.0, std::floor((windowHeight - layoutHeight * fit.scale) / 2 + 1e-6));
    return fit;
}

void frmOrvane::Form_Resize() {
    if (!loaded_) return;
    const ViewFit fit = FitToWindow();
    Platform& platform = GetPlatform();
    if (fit.scale == platform.ViewScale() && fit.originX == platform.ViewOriginX() &&
        fit.originY == platform.ViewOriginY())
        return;
    platform.SetViewScale(fit.scale, fit.originX, fit.originY);
    Relayout();
}

void frmOrvane::Relayout() {
    if (!loaded_) return;
    Window().Move(Window().Left(), Window().Top(), Window().Width(), Window().Height());
    PlaceAgain(frmPavo());
    PlaceAgain(frmPavoSeeAll());
    PlaceAgain(frmPavoNavigation());
    PlaceAgain(frmPavoToolbar());
    PlaceAgain(movQelMovie());
    PlaceAgain(rtfText());
    PlaceAgain(rtfTextBox(0));
    PlaceAgain(rtfTextBox(1));
    PlaceAgain(sldVideoSlider());
    PlaceAgain(Sr_Interface());
    PlaceAgain(lblPageNo());

    ModuleState& m = module_;
    if (m.SpeakerTable.empty()) return;
    RichTextControl& text = rtfText();
    RelineTranscriptTurns(text, m);
    if (m.SpeakerTable.back().LineEnd > text.LastVisibleLine()) text.SetScrollBarOn(true);
    // The current turn stays on top, as a signal puts it; without one the text opens at its top.
    const std::int32_t first = text.FirstVisibleLine();
    std::int32_t top = 0;
    if (playback_.CurrentTurn >= 0 && std::size_t(playback_.CurrentTurn) < m.SpeakerTable.size())
        top = m.SpeakerTable[std::size_t(playback_.CurrentTurn)].ActorLine;
    if (top != first) ScrollLines(text, top - first);
}

}  // namespace orvane
