#pragma once
// The small entry dialogs of the article screens (code of a copy, new code, picture file name):
// an HTML heading, one edit, buttons; Enter anywhere runs "Valider", a refusal shows its error
// and puts the focus back in the edit, the dialog staying open.

#include <QDialog>

class HtmlLabel;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;

class TDialogueCode : public QDialog {
    Q_OBJECT
public:
    TDialogueCode(const QString& Nom, const QString& Titre, const QString& Entete, const QString& NomEdit, int Longueur, QWidget* parent);
    HtmlLabel* LblEntete;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual void Valider() = 0;
    void Refuser(const QString& Message);
    QLineEdit* Saisie;
    QFormLayout* Champs;
    QHBoxLayout* Boutons;
};
