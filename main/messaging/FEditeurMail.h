#pragma once
// The compose window's body editor: the links of what is pasted or dropped, a link's target in its
// hint, and a clicked link followed.

#include <QTextEdit>

class TEditeurMail : public QTextEdit {
public:
    explicit TEditeurMail(QWidget* parent = nullptr);

    // Follows the link through the system's opener when it is a web or mail one; false otherwise.
    static bool SuivreLien(const QString& Cible);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
