#pragma once
// The dialog "Modification du code article" that gives the current article a new code everywhere.

#include "DialogueCode.h"

class QLabel;
class QPushButton;

class TFrmModeCodeArt : public TDialogueCode {
    Q_OBJECT
public:
    explicit TFrmModeCodeArt(QWidget* parent = nullptr);
    QString AncienCode;
    QLabel* LblCodeActuel;
    QLineEdit* EdArtCode;
    QPushButton* BtnOui;
    QPushButton* BtnNon;

protected:
    void showEvent(QShowEvent* event) override;
    void Valider() override;
};

// True when the code was replaced.
bool ModifierCodeArticle(const QString& Code);
