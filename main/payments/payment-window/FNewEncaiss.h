#pragma once
// The payment window "Paiement": the header of the payment, the operations to pay on up to three
// pages of five slots, the credits on up to three pages of three, and the save. The rules are the
// data module's; the window shows its lines and hands it what the user does.

#include "DemandePaiement.h"
#include "VueNewEncaiss.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TFieldBinder;
class TMdFactures;
class TMdNewEncaiss;

class TFrmNewEncaiss : public QDialog, public TVueNewEncaiss {
    Q_OBJECT
public:
    TFrmNewEncaiss(TMdFactures& Ventes, const TDemandePaiement& Demande, QWidget* parent = nullptr);
    ~TFrmNewEncaiss() override;

    const TDemandePaiement Demande;
    TMdNewEncaiss* MdNewEncaiss;

    QLabel *LblClient, *LblAvertissement, *LblMontantRC;
    QLineEdit *EdDatePaiement, *EdRcMontant;
    QComboBox *EdModePaiement, *EdBanque;
    QPushButton *BtnAjoutBanque, *BtnAjoutModePaiement, *BtnEnregistrer, *BtnAnnuler;

    // One slot: its tick, its texts and its payment edit; all null once the slot is removed.
    struct TSlot {
        QCheckBox* Coche = nullptr;
        QLabel *Description = nullptr, *Echeance = nullptr, *Montant = nullptr, *Solde = nullptr;
        QLineEdit* Paiement = nullptr;
    };
    // The pages of one area and their links.
    struct TZone {
        QWidget* Cadre = nullptr;
        QStackedWidget* Pages = nullptr;
        QPushButton *Premier = nullptr, *Precedent = nullptr, *Suivant = nullptr, *Dernier = nullptr;
        QLabel* Page = nullptr;
        int ParPage = 0, NombrePages = 1;
    };
    std::array<TSlot, 15> SlotsOpe;
    std::array<TSlot, 9> SlotsCred;
    TZone ZoneOpe, ZoneCred;

    void BtnEnregistrerClick();
    void BtnAjoutBanqueClick();
    void BtnAjoutModePaiementClick();

    // The view of the data module.
    void AfficherAvertissementAcompte(bool Visible) override;
    void AfficherOperations(int Nombre) override;
    void AfficherCredits(int Nombre) override;
    void AfficherLigne(int Index) override;
    void ActiverSaisieLigne(int Index, bool Active) override;
    QString TextePaiementLigne(int Index) const override;
    void AfficherPaiementLigne(int Index, double Montant) override;
    QString TexteMontantRecu() const override;
    void AfficherMontantRecu(double Montant) override;
    void Montrer(const QString& Controle) override;

public Q_SLOTS:
    // "Annuler", Escape and the close box: the question of the kind, then the close.
    void reject() override;

private:
    QWidget* CreerZone(TZone& Zone, const char* Suffixe, const QString& Titre, bool AvecEcheance, int ParPage, int Slots);
    void AfficherZone(TZone& Zone, int Nombre);
    void MontrerPage(TZone& Zone, int Page);
    TSlot* Slot(int Index);
    const TSlot* Slot(int Index) const;
    void RemplirListes();

    TFieldBinder* liaison_;
};

// While the payment window is shown, null otherwise.
inline TFrmNewEncaiss* FrmNewEncaiss = nullptr;

// Shows the payment window modally over the current document of Module; returns once it is closed.
// The sales folder opens it through the window registry.
void OuvrirPaiement(TMdFactures& Module, const TDemandePaiement& Demande);
