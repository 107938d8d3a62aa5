#pragma once
// The add-on's frame for a confirmation: the coloured header bar with the title, the side menu
// listing the two actions, and a grey message panel with an icon and an HTML title label. Enter
// runs the save action and Escape closes; derived boxes caption and handle the actions.

#include "HtmlLabel.h"

#include <QAction>
#include <QDialog>

class TFrmMessage_Confirmation_Spe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMessage_Confirmation_Spe(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    QLabel* lblTitle;
    QAction* ActSauvegarder;
    QAction* ActAnnuler;
    QWidget* PnlMessage;
    HtmlLabel* LblTitreMessage;
};
