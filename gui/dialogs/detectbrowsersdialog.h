#pragma once

#include "preview/browserdetection.h"

#include <QDialog>

class QListWidget;

namespace tessaly {

// The web browsers installed on this machine, each with a check box; the checked ones are
// added to the list of "Add Browser".
class DetectBrowsersDialog final : public QDialog
{
    Q_OBJECT

public:
    DetectBrowsersDialog(const QList<DetectedBrowser> &browsers, QWidget *parent = nullptr);

    QStringList chosenPrograms() const;

private:
    QList<DetectedBrowser> m_browsers;
    QListWidget *m_list;
};

} // namespace tessaly
