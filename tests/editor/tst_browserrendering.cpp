#include "editor/BrowserRendering.h"
#include "editor/ChromiumSwitches.h"

#include <QQuickWindow>
#include <QTest>

// The browser engine draws in software where the graphics hardware cannot be used.
class BrowserRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void hardwareIsUsedOnlyWhereItWorks_data() {
        QTest::addColumn<bool>("contextWorks");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("usable");
        QTest::newRow("no context") << false << QString() << false;
        QTest::newRow("context without a renderer") << true << QString() << false;
        QTest::newRow("Intel") << true << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << true;
        QTest::newRow("NVIDIA") << true << "NVIDIA GeForce GTX 1050/PCIe/SSE2" << true;
        QTest::newRow("AMD, built with LLVM")
            << true << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)" << true;
        QTest::newRow("Mesa's software rasterizer")
            << true << "llvmpipe (LLVM 15.0.6, 256 bits)" << false;
        QTest::newRow("softpipe") << true << "softpipe" << false;
        QTest::newRow("SwiftShader") << true << "Google SwiftShader" << false;
        QTest::newRow("VMware's virtual card") << true << "SVGA3D; build: RELEASE;  LLVM;" << false;
        QTest::newRow("QEMU's virtual card") << true << "virgl (Intel UHD Graphics 620)" << false;
    }
    void hardwareIsUsedOnlyWhereItWorks() {
        QFETCH(bool, contextWorks);
        QFETCH(QString, renderer);
        QFETCH(bool, usable);
        QCOMPARE(hardwareDrawingUsable({contextWorks, renderer}), usable);
    }

    // Switches that turn the engine's GPU off already are the seller's (or the test
    // environment's) choice and stay as they are; otherwise the program looks at the
    // graphics hardware, and draws in software where it cannot be used. CTest runs
    // this test once with such switches and once without.
    void softwareDrawingFollowsTheSwitchesOrTheHardware() {
        const QByteArray before = qgetenv(kChromiumFlagsVariable);
        const bool asked = hasSwitch(before, QByteArrayLiteral("--disable-gpu"));
        const bool software = !asked && !hardwareDrawingUsable(probeGraphics());
        QCOMPARE(drawInSoftwareWithoutHardware(), software);
        QCOMPARE(qgetenv(kChromiumFlagsVariable),
                 software ? withSwitch(before, QByteArrayLiteral("--disable-gpu")) : before);
        QCOMPARE(QQuickWindow::sceneGraphBackend() == QLatin1String("software"), software);
        // Decided once for the run: the engine reads its switches once.
        QCOMPARE(drawInSoftwareWithoutHardware(), software);
    }
};

QTEST_MAIN(BrowserRenderingTest)
#include "tst_browserrendering.moc"
