#pragma once
// The deposit entry screens. One screen, TFrmSaisieAcompte, built from what a kind of deposit shows
// (its TModeleSaisieAcompte): the members differ by that description and by the few steps they
// override (setup, the steps of the save). They edit the current row of MdFactures_AC->QrFactureAC
// (TFrmAjoutModFacture_AC3: of MdFactures->QrRechFactAC) through bound controls; the field rules and
// the write are the data module's. A screen never posts on closing or on "Fermer".

#include "QrSigma.h"
#include "SaisiesAcompte.h"
#include "VclDeriv.h"
#include "VueParNoms.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TSDBLookupComboBox;
class TSDBText;

// How the screen was opened: by whom, and the state the opener knows.
struct TOuvertureAcompte {
    TOuvreurAcompte Ouvreur = TOuvreurAcompte::Liste;
    bool Visualisation = false;
    bool AcompteRegle = false;
};

// What a kind of deposit shows.
struct TModeleSaisieAcompte {
    enum class TRepartition { Aucune, Biens, Services, Choix };
    TModeleSaisieAcompte(TEcranAcompte Ecran, const char* Nom, const QString& Titre, const QString& LibelleMontant)
        : Ecran(Ecran)
        , Nom(Nom)
        , Titre(Titre)
        , LibelleMontant(LibelleMontant)
    {
    }
    TEcranAcompte Ecran;
    const char* Nom;
    QString Titre;
    QString LibelleMontant;
    TRepartition Repartition = TRepartition::Aucune;
    // Description and customer order number.
    bool Description = false;
    // VAT code, VAT and amount without VAT.
    bool TVA = false;
    // The invoice of the deposit, its date only shown.
    bool FactureAssociee = false;
    // The split between a part subject to VAT and a part not subject, with the invoice's reverse
    // charge and the help.
    bool Parts = false;
    // The fixed text under the amounts, none when empty.
    QString Mention;
    QString LibelleMode = QStringLiteral("Mode de règlement demandé *");
    QString BulleBanque = QStringLiteral("Ajouter un compte bancaire");
};

class TFrmSaisieAcompte : public QDialog, public TVueParNoms<TVueSaisieAcompte> {
    Q_OBJECT
public:
    TFrmSaisieAcompte(const TModeleSaisieAcompte& Modele, TSQuery& Acompte, TSDataSource& Source, QWidget* parent);
    ~TFrmSaisieAcompte() override;

    TEcranAcompte Ecran() const override { return modele_.Ecran; }

    TSDBText *SDBText1, *SDBText3, *SDBText4;
    QLineEdit *EdDateFacture, *EdAcompte;
    TSDBLookupComboBox *EdBanque, *EdModePaiement;
    QPushButton* BtnAjoutBanque;
    QLabel *LblAcompte, *LblModePaiement;
    QPushButton *BtnImprimer, *BtnFermer, *BtnAnnuler, *BtnEnregistrer;
    QLabel* LblAnnulation;
    QLineEdit* EdAnnulation;
    QLabel* LblReglement;
    TSDBText* LblDateReglement;
    // Shown by the members that have them, null otherwise.
    QLabel* LblTypeArt = nullptr;
    TSDBLookupComboBox* EdTypeArt = nullptr;
    QLineEdit *EdDescription = nullptr, *EdNumBdcClient = nullptr;
    TSDBLookupComboBox* EdTVA = nullptr;
    TSDBText *SDBText5 = nullptr, *SDBText7 = nullptr;
    TSDBText* SDBText2 = nullptr;
    QLabel *LblAcompteNonSoumis = nullptr, *LblAcompteSoumis = nullptr;
    QLineEdit *EdAcompteNonSoumis = nullptr, *EdAcompteSoumis = nullptr;
    QCheckBox* CbAutoLiquidation = nullptr;
    QPushButton* BtnAide = nullptr;
    QLabel* LblDateReglee = nullptr;
    QLineEdit* EdDateReglee = nullptr;

    // Escape asks as "Annuler" does.
    void reject() override;
    // The checks of a print, the deposit saved, then the deposit print road.
    void Imprimer();

protected:
    void showEvent(QShowEvent* event) override;

    // Enables and shows the controls by the opener and the deposit's state.
    virtual void PreparerSaisie();
    // The controls the setup locks when the deposit may no longer change.
    virtual QStringList Entrees() const;
    // The save: its checks, the write, the close.
    virtual void Enregistrer();
    // The members' own steps of the save before the write.
    virtual void AvantEcriture() { }
    // Whether the save carries the deposit's amount onto its invoice.
    virtual bool ReporterSurFacture() const;
    virtual void Annuler();
    // The deposit written before its print, its amount on its invoice.
    virtual void EnregistrerAvantImpression(const QString& Facture);
    // The layouts with VAT print every member but the two without VAT.
    bool ImpressionAvecTVA() const;

    // The list's rule: entries by the mode, payment by the paid state, then the credit note.
    void PreparerParListe(const QStringList& Entrees, const QStringList& ModifiablesEnVue = {});
    // The credit note or the cancellation of the deposit locks every control and says so.
    void PreparerAnnulation(const QStringList& Entrees);
    void ActiverTous(const QStringList& Controles, bool Actif);
    void MontrerEnregistrement(bool Visible);
    // What is still being typed goes through its field's rules.
    void Ecrire();
    // A refusal: the message, the focus on the control, a silent end.
    [[noreturn]] void Refuser(const QString& Message, const QString& Controle);
    QString Valeur(const char* Champ) const;
    void Fermer();
    // The close after a save.
    void Terminer();

    static const QStringList Paiement;
    const TModeleSaisieAcompte& modele_;
    TSQuery& acompte_;
    TSDataSource& source_;
    TOuvertureAcompte ouverture_;
    TFieldBinder* liaison_;

private:
    void Construire();
    // The "+" beside the treasury account: the new account is offered, not chosen.
    void AjouterCompte();
    TSDataSource dsBanque_, dsTypePaiement_;
    bool fermeture_ = false;
    bool prepare_ = false;
};

// Goods since 2023, with VAT (the model of the others).
class TFrmAjoutModFacture_ACC_BT : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_ACC_BT(QWidget* parent = nullptr);
};

// Goods before 2023: the whole amount is a part not subject to VAT.
class TFrmAjoutModFacture_ACC_B : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_ACC_B(QWidget* parent = nullptr);

protected:
    void AvantEcriture() override;
};

// Services, with VAT.
class TFrmAjoutModFacture_ACC_S : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_ACC_S(QWidget* parent = nullptr);
};

// A deposit of a customer alone without VAT, its split chosen.
class TFrmAjoutModFacture_ACC : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_ACC(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void PreparerSaisie() override;
    QStringList Entrees() const override;
};

// A deposit of an invoice without VAT; from the invoice's picker, any deposit.
class TFrmAjoutModFacture_AC : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_AC(QWidget* parent = nullptr);

protected:
    TFrmAjoutModFacture_AC(const TModeleSaisieAcompte& Modele, QWidget* parent);
    void PreparerSaisie() override;
    QStringList Entrees() const override;
    bool ReporterSurFacture() const override { return true; }
};

// The screen of a deposit of an invoice with its VAT split; never opened itself.
class TFrmAjoutModFacture_AC2 : public TFrmAjoutModFacture_AC {
    Q_OBJECT
protected:
    TFrmAjoutModFacture_AC2(const TModeleSaisieAcompte& Modele, QWidget* parent);
};

// A deposit of an invoice of a company liable to VAT.
class TFrmAjoutModFacture_AC4 : public TFrmAjoutModFacture_AC2 {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_AC4(QWidget* parent = nullptr);

protected:
    void PreparerSaisie() override;
    QStringList Entrees() const override;
    void Enregistrer() override;
};

// The deposit an invoice's save creates, with its VAT split, on the invoice's own deposits.
class TFrmAjoutModFacture_AC3 : public TFrmSaisieAcompte {
    Q_OBJECT
public:
    explicit TFrmAjoutModFacture_AC3(QWidget* parent = nullptr);

    // Escape closes without a question: there is nothing to cancel but the detail.
    void reject() override { Fermer(); }

protected:
    void PreparerSaisie() override;
    void Enregistrer() override;
    void EnregistrerAvantImpression(const QString& Facture) override;

private:
    // The detail's checks, then the deposit posted on the invoice's deposits.
    void Confirmer();
};

// The checks of a deposit's split against its invoice, in order; a refusal names its control.
void VerifierRepartitionAcompte(TDataSet& Acompte, TVueControles& Vue);

inline TFrmAjoutModFacture_ACC_BT* FrmAjoutModFacture_ACC_BT = nullptr;
inline TFrmAjoutModFacture_ACC_B* FrmAjoutModFacture_ACC_B = nullptr;
inline TFrmAjoutModFacture_ACC_S* FrmAjoutModFacture_ACC_S = nullptr;
inline TFrmAjoutModFacture_ACC* FrmAjoutModFacture_ACC = nullptr;
inline TFrmAjoutModFacture_AC* FrmAjoutModFacture_AC = nullptr;
inline TFrmAjoutModFacture_AC4* FrmAjoutModFacture_AC4 = nullptr;
inline TFrmAjoutModFacture_AC3* FrmAjoutModFacture_AC3 = nullptr;
