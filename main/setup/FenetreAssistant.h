#pragma once
// What the windows of the first-run wizard share: the step they ask for when they end, their
// button colours, the refusal of an entry and the question asked before the user quits.

#include "UClassesParam.h"

#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QButtonGroup;

enum class TSortieAssistant { Aucune, Suivant, Precedent, Quitter };

class TFenetreAssistant : public QDialog {
    Q_OBJECT
public:
    explicit TFenetreAssistant(const QString& Nom, const QString& Titre, QWidget* parent = nullptr);

    // How the window ended: forward, back, or the user quits the wizard.
    TSortieAssistant Navigation = TSortieAssistant::Aucune;

protected:
    // Ends the window towards that step.
    void Terminer(TSortieAssistant Vers);
    // Shows the error, gives the control the focus; the window stays.
    void Refuser(QWidget* Controle, const QString& Message = {});
    // "Etes-vous sur de vouloir quitter l'application ?": true when the user quits.
    static bool ConfirmerQuitter();
    // The window's close button and Escape: by default the question, then quit.
    virtual void DemandeFermeture();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QLineEdit* Saisie(const char* Nom, QWidget* Parent);
    QCheckBox* Case(const char* Nom, const QString& Texte, QWidget* Parent);
    QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent);
    QLabel* Libelle(const char* Nom, const QString& Texte, QWidget* Parent);
    // The "Précédent" / "Suivant" row at the foot of a step, "Suivant" the default button.
    QHBoxLayout* BoutonsEtape(QPushButton*& Prec, QPushButton*& Suivant);
    // Radio buttons named Nom0, Nom1, ... in a group named Nom; -1 when none is chosen.
    QButtonGroup* Choix(const char* Nom, const QStringList& Textes, QWidget* Parent);

    static void ColorerAvancer(QWidget* Bouton);
    static void ColorerAutre(QWidget* Bouton);
};
