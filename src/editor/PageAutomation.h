#pragma once

#include <QString>
#include <functional>

class QWebEnginePage;

// Ticks a region on the shop platform's region chooser the way a seller's click
// would. It always works on the document the page shows at the time of the call.
class PageAutomation {
public:
    // What choosing a region did to the page.
    enum class Outcome {
        Ticked,    // the region's check box is ticked and its click handlers ran
        NotFound,  // the page holds no check box with that code
        NotLoaded, // the page has not finished loading, or holds no document yet
    };
    using Done = std::function<void(Outcome)>;

    explicit PageAutomation(QWebEnginePage& page)
        : page(page) {}

    // Hides the first check box of the page whose name or id is the code, ticks it
    // and fires its click handlers, then tells what it did through `done`, later,
    // from the event loop. An empty code, a page that has not finished loading or a
    // page without such a check box are left unchanged.
    void chooseRegion(const QString& code, Done done = {});

private:
    QWebEnginePage& page;
};
