#include "real_display.h"

#include <QByteArray>

#include <dlfcn.h>

namespace testsupport {

namespace {

QString missing = QStringLiteral("this run draws offscreen (the real-display tests run with QT_QPA_PLATFORM=xcb)");

// Whether an X server answers at the display: the xcb library that Qt's own
// platform uses, loaded at run time, so that the test needs no headers of it.
QString connectionFault(const QByteArray& display)
{
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return QStringLiteral("libxcb.so.1 cannot be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    QString fault;
    if (!connect || !hasError || !disconnect) {
        fault = QStringLiteral("libxcb.so.1 lacks xcb_connect");
    } else {
        void* c = connect(display.constData(), nullptr);
        if (hasError(c))
            fault = QStringLiteral("no X server answers at %1").arg(QString::fromLocal8Bit(display));
        disconnect(c);
    }
    dlclose(xcb);
    return fault;
}

}  // namespace

void prepareRealDisplay()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        return;  // the message set above stands
    // Only the display that the test command started: never the desktop of
    // the person who runs the tests.
    const QByteArray display = qgetenv("DSP_TEST_DISPLAY");
    if (display.isEmpty()) {
        missing = QStringLiteral("no test display: tools/test.sh starts one (Xvfb) and names it in DSP_TEST_DISPLAY");
    } else {
        missing = connectionFault(display);
        if (missing.isEmpty())
            qputenv("DISPLAY", display);
    }
    if (!missing.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString realDisplayMissing() { return missing; }

}  // namespace testsupport
