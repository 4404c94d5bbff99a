// How the clip players draw: with mpv's OpenGL renderer on a hardware OpenGL driver, with its
// software renderer on a software rasterizer (Mesa's llvmpipe, softpipe, swrast: there OpenGL
// costs several times the CPU and makes the whole window composite through it) or where no
// OpenGL context can be made. ORVANE_VIDEO_DRAW=opengl or =software forces either.
//
// Which driver the display has is found out once, after the first frame of the first clip is on
// the screen (loading a driver takes 50 ms and more): a context is made on a thread of its own
// and its renderer read on the Qt thread (ProbeOpenGl). Until that is known the players draw in
// software; players made afterwards (the next lessons) draw as the probe found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

enum class VideoDrawing { Software, OpenGl };

// True for an OpenGL renderer string that names a software rasterizer, or says nothing.
bool IsSoftwareRenderer(std::string_view renderer);

// forced: ORVANE_VIDEO_DRAW's value ("opengl", "software"; anything else leaves the choice to
// the renderer). renderer: the OpenGL renderer of the display (nullopt: not known, or no context
// can be made).
VideoDrawing ChooseVideoDrawing(std::string_view forced,
                                const std::optional<std::string>& renderer);

// The choice for a player made now, on the Qt thread: never OpenGL on the offscreen platform.
VideoDrawing CurrentVideoDrawing();

// Starts the probe, once: later calls do nothing, and nothing happens on the offscreen
// platform or while ORVANE_VIDEO_DRAW forces the choice. Qt thread.
void ProbeOpenGl();

// The probe's finding so far: nullopt while unknown; an empty string when no context could be
// made.
std::optional<std::string> ProbedRenderer();

}  // namespace orvane
