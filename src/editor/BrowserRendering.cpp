/*
 * Decides once per run whether the browser pages are drawn in software. probeGraphics makes an
 * OpenGL context current offscreen and reads GL_RENDERER. hardwareDrawingUsable rejects a failed
 * probe or a renderer name on the list. drawInSoftwareWithoutHardware caches the verdict and, when
 * no usable hardware is found, adds --disable-gpu and selects Qt Quick's software API.
 */
#include "editor/BrowserRendering.h"

#include "editor/ChromiumSwitches.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace {

const QByteArray kDisableGpu = QByteArrayLiteral("--disable-gpu");

// Renderer names of software rasterizers and of virtual machines' virtual cards.
const char* const kSoftwareRenderers[] = {
    "llvmpipe",    "softpipe",     "swrast", "SwiftShader", "Software Rasterizer",
    "GDI Generic", "Basic Render", "SVGA3D", "virgl",       "VirtualBox"};

} // namespace

bool hardwareDrawingUsable(const GraphicsProbe& probe) {
    if (!probe.contextWorks || probe.renderer.isEmpty())
        return false;
    // Matching is a case-insensitive substring test, so any renderer name containing a listed word
    // counts as software.
    for (const char* software : kSoftwareRenderers)
        if (probe.renderer.contains(QLatin1String(software), Qt::CaseInsensitive))
            return false;
    return true;
}

GraphicsProbe probeGraphics() {
    GraphicsProbe probe;
    QOpenGLContext context;
    if (!context.create())
        return probe;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // If the surface or makeCurrent fails, the probe keeps contextWorks false, which
    // hardwareDrawingUsable treats as no hardware.
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return probe;
    probe.contextWorks = true;
    probe.renderer = QString::fromLatin1(
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return probe;
}

bool drawInSoftwareWithoutHardware() {
    // The static lambda runs only on the first call; later calls return the cached value without
    // probing again.
    static const bool software = [] {
        // When the flags variable already holds --disable-gpu, nothing is probed and false is
        // returned, since software drawing was not chosen for lack of hardware.
        if (hasSwitch(qgetenv(kChromiumFlagsVariable), kDisableGpu) ||
            hardwareDrawingUsable(probeGraphics()))
            return false;
        addChromiumSwitch(kDisableGpu);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    return software;
}
