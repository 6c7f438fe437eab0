#pragma once

#include <QString>

// Without graphics hardware it can use (a virtual machine, a remote desktop) the
// browser engine's GPU drawing leaves its pages blank. The editor then has the
// engine draw its pages in software (its switch --disable-gpu) and Qt Quick, which
// shows them in the window, draw on its software renderer.

// What a look at OpenGL found before the engine started: whether a context could be
// made current on a surface, and the name of its renderer.
struct GraphicsProbe {
    bool contextWorks = false;
    QString renderer;
};

// True when a context works on a graphics card: not on a software rasterizer
// (llvmpipe, SwiftShader …) nor on the virtual card of a virtual machine.
bool hardwareDrawingUsable(const GraphicsProbe& probe);

// Makes an OpenGL context current on an offscreen surface and reads its renderer.
GraphicsProbe probeGraphics();

// Called before the first browser object exists; decides once for the whole run.
// Unless the engine's switches turn its GPU off already, probes OpenGL and, without
// usable hardware, turns the engine's GPU off and sets Qt Quick's software
// renderer. True when the pages are drawn in software for that reason.
bool drawInSoftwareWithoutHardware();
