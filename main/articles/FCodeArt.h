#pragma once
// The dialog "Saisir le code article/prestation" that asks the code of the copy of an article.

#include "DialogueCode.h"

class QLabel;
class QPushButton;

class TFrmCodeArt : public TDialogueCode {
    Q_OBJECT
public:
    explicit TFrmCodeArt(const QString& CodeInitial, QWidget* parent = nullptr);
    QLabel* LblCodeArtInit;
    QLineEdit* EdCodeArt;
    QPushButton* BtnOk;

protected:
    void Valider() override;
};

// The new code as typed, empty when the user gave up.
QString SaisieCodeArticle(const QString& CodeInitial);
