#pragma once

class QCoreApplication;

// Qt's own texts (the buttons of message boxes, the file dialog, the edit boxes'
// menu) in Chinese, as every other text of the program. False when the
// translations are not installed; Qt's English texts then stay.
bool installQtTranslations(QCoreApplication& application);
