#pragma once
// The add-on's frame for a confirmation, 887×280: "SAUVEGARDER" (Ctrl+Insert) and "ANNULER"
// (Ctrl+M) in the side menu, a grey message panel with an icon and an HTML title label. Enter
// runs the save action; Escape and "FERMER" close; derived boxes caption and handle the actions.

#include "CadreComplement.h"
#include "HtmlLabel.h"

class TFrmMessage_Confirmation_Spe : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmMessage_Confirmation_Spe(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    QAction* const ActSauvegarder;
    QAction* const ActAnnuler;
    TPanel* const PnlMessage;
    HtmlLabel* LblTitreMessage;
};
