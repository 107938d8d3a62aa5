#pragma once
// The entity wizard: a trade name with its contacts, logo, document colours and legal mentions,
// in five steps. It edits the current row of the settings module's QrEntites, which the settings
// window has put into insert (creation) or edit (modification) mode; "Terminer" posts the row into
// the settings' cached changes, any other way out cancels them.

#include "AssistantEtapes.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditeurMentions;
class TFieldBinder;
class TMdParametrage;

class TFrmEntites : public TAssistantEtapes {
    Q_OBJECT
public:
    TFrmEntites(TMdParametrage& Module, bool Creation, QWidget* parent = nullptr);

    QLineEdit *EdEntiteRaisoc, *EdEntMail, *EdEntWeb, *EdLig1, *EdLig2, *EdLig3;
    QLabel* ImgLogo;
    QPushButton *BtnCharger, *BtnSupprimer;
    TEditeurMentions *RvePiedFact, *RvePiedDevis, *RvePiedBdC;

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    void Construire();
    QWidget* PageCouleurs();
    void Montrer(int Etape);
    void Suivant();
    void Precedent();
    bool ControlerNom();
    void AfficherCouleurs();
    void AfficherLogo();
    void ChargerLogo();
    void SupprimerLogo();

    TMdParametrage& md_;
    bool creation_;
    TFieldBinder* binder_;
    QList<QButtonGroup*> couleurs_;
};
