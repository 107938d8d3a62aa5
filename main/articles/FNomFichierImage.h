#pragma once
// The dialog that asks the file name of an article's picture when the article has no code yet.

#include "DialogueCode.h"

class QPushButton;

class TFrmNomFichierImage : public TDialogueCode {
    Q_OBJECT
public:
    explicit TFrmNomFichierImage(QWidget* parent = nullptr);
    QLineEdit* EdNomFichier;
    QPushButton* BtnOui;
    QPushButton* BtnNon;

protected:
    void Valider() override;
};

// The name typed, trimmed and without extension; false (NomFichier unchanged) when cancelled.
bool SaisieNomFichierImage(QString& NomFichier);
