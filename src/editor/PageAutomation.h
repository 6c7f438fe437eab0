#pragma once

#include <QString>

class QWebEnginePage;

// Ticks a region on the shop platform's region chooser the way a seller's click
// would. It always works on the document the page shows at the time of the call.
class PageAutomation {
public:
    explicit PageAutomation(QWebEnginePage& page)
        : page(page) {}

    // Hides the first check box of the page whose name or id is the code, ticks it
    // and fires its click handlers. An empty code, a page that has not finished
    // loading or a page without such a check box are left unchanged.
    void chooseRegion(const QString& code);

private:
    QWebEnginePage& page;
};
