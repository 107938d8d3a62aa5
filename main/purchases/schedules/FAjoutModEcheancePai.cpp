/*
 * Builds the entry window of one payment schedule and ties its controls to the current row of
 * TblEcheancier in the data module. The constructor opens the module's lists, then lays out the
 * rows from top to bottom; showEvent sets what depends on the row, namely the VAT codes, the
 * locked fields and the entity panel. Edits go through the bound fields, so the amounts are
 * computed by the module's field handlers and not here. ActiverRecuperation runs at each display
 * and after a choice of VAT code or a click on the recovery box.
 */
#include "FAjoutModEcheancePai.h"

#include "BoutonVerre.h"
#include "FAjoutModFour.h"
#include "RegistreFenetres.h"
#include "FAjoutModTypDep.h"
#include "FDetailEcheance.h"
#include "FSelEntite.h"
#include "FieldBinder.h"
#include "UClassesParam.h"
#include "MEcheancePai.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFrmAjoutModEcheancePai::TFrmAjoutModEcheancePai(QWidget* AOwner, bool Creation)
    : TSaisieReference(QStringLiteral("FrmAjoutModEcheancePai"), QStringLiteral("Ajout/Modification d'une échéance de paiement"), MdEcheancePai,
        {QStringLiteral("ID")}, Creation ? 1 : 0, AOwner)
    , md_(MdEcheancePai)
{
    // The lists must reflect the mode before the boxes use them: a creation offers fewer expense
    // types than a modification, and the VAT codes depend on the place of the current row.
    md_->OuvrirListes(Creation);

    EdPeriodicite = Liste(QStringLiteral("EdPeriodicite"), QStringLiteral("Périodicité *"), QStringLiteral("PERIODE"), &md_->DsPeriodicite,
        QStringLiteral("PERIODE"), QStringLiteral("LIBELLE"));
    // Two values side by side on the row of the first one's label, so that the window fits a small
    // screen.
    const auto edition = [this](QLineEdit*& Edit, const char* Nom, const char* Champ) {
        // Edit is a reference to the member, so the call both fills the member and returns it for
        // use as an argument of paire.
        Edit = new QLineEdit(this);
        Edit->setObjectName(QString::fromLatin1(Nom));
        Binder->Bind(Edit, QString::fromLatin1(Champ));
        return Edit;
    };
    const auto paire = [this](const QString& Libelle, QLineEdit* Premiere, const QString& LibelleSeconde, QLineEdit* Seconde) {
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(Premiere);
        ligne->addWidget(new QLabel(LibelleSeconde, this));
        ligne->addWidget(Seconde);
        Ligne(Libelle, ligne);
    };
    paire(QStringLiteral("Date de début *"), edition(EdAcDate, "EdAcDate", "DATE_DEBUT"), QStringLiteral("Date de fin"),
        edition(EdDateFin, "EdDateFin", "DATE_FIN"));
    LblDernEcheance = new QLabel(this);
    LblDernEcheance->setObjectName(QStringLiteral("LblDernEcheance"));
    Binder->Bind(LblDernEcheance, QStringLiteral("DATE_DERN_ECHEANCE"));
    Ligne(QStringLiteral("Date de dernière échéance"), LblDernEcheance);
    EdAcTypDep = Liste(QStringLiteral("EdAcTypDep"), QStringLiteral("Type de dépense *"), QStringLiteral("AC_TYPE_DEP"), &md_->DsTypDepense,
        QStringLiteral("CODE_TYP_DEP"), QStringLiteral("LIB_TYP_DEP"), &BtnAjoutTypDep, AjouterTypeDepense);
    // The 40 here and the 60 of EdacNature equal the sizes the module declares for AC_REF and
    // AC_NATURE; change them together.
    EdReference = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdReference"), QStringLiteral("Référence *"), QStringLiteral("AC_REF"), 40));
    EdAcFouCode = Liste(QStringLiteral("EdAcFouCode"), QStringLiteral("Fournisseur"), QStringLiteral("AC_FOU_CODE"), &md_->DsFournisseur,
        QStringLiteral("FOU_CODE"), QStringLiteral("FOU_RAISOC"), &BtnAjoutFournisseur, AjouterFournisseur);
    EdacNature = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdacNature"), QStringLiteral("Nature *"), QStringLiteral("AC_NATURE"), 60));
    // A lambda without capture converts to the plain function pointer that Liste expects; one that
    // captured something would not compile here.
    EdRbaNom = Liste(QStringLiteral("EdRbaNom"), QStringLiteral("Compte bancaire *"), QStringLiteral("RBA_NOM"), &md_->DsBanque,
        QStringLiteral("RBA_NOM"), QStringLiteral("RBA_NOM"), &BtnAjoutBanque, [](QWidget* Appelant) { Fenetres::AjouterBanque(Appelant); });
    EdModePaiement = Liste(QStringLiteral("EdModePaiement"), QStringLiteral("Paiement *"), QStringLiteral("AC_PAIEMENT"), &md_->DsTypePaiement,
        QStringLiteral("CODE"), QStringLiteral("LIBELLE"), &BtnAjoutModPaiement, [](QWidget* Appelant) { Fenetres::AjouterModePaiement(Appelant); });
    // The key is the displayed name itself. The account number is not chosen here: the module
    // looks it up and fills COMPTE when NOM_A_AFFICHER changes.
    EdCategorie = Liste(QStringLiteral("EdCategorie"), QStringLiteral("Catégorie *"), QStringLiteral("NOM_A_AFFICHER"), &md_->DsPlanComptable,
        QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("NOM_A_AFFICHER"));
    EdLieuOper = Liste(QStringLiteral("EdLieuOper"), QStringLiteral("Lieu de l'opération *"), QStringLiteral("LIEU_OPER"), &md_->DsParams,
        QStringLiteral("DIF_LIB"), QStringLiteral("DIF_LIB"));
    EdTVA = Liste(QStringLiteral("EdTVA"), QStringLiteral("TVA *"), QStringLiteral("DF_TYPE_TVA"), &md_->DsTVA, QStringLiteral("DF_TYPE_TVA"),
        QStringLiteral("DF_TVA_LIB"));
    // Qt emits activated only for a choice made by the user, and clicked likewise ignores
    // setChecked, which is why showEvent calls ActiverRecuperation itself.
    connect(EdTVA, &QComboBox::activated, this, &TFrmAjoutModEcheancePai::ActiverRecuperation);
    paire(QStringLiteral("Montant HT *"), edition(EdAcMontant, "EdAcMontant", "AC_MONTANT_HT"), QStringLiteral("Total TTC"),
        edition(EdMontantTTC, "EdMontantTTC", "AC_MONTANT"));
    CbxTVARecup = new QCheckBox(QStringLiteral("TVA récupérable"), this);
    CbxTVARecup->setObjectName(QStringLiteral("CbxTVARecup"));
    Binder->Bind(CbxTVARecup, QStringLiteral("TVA_RECUP"));
    connect(CbxTVARecup, &QCheckBox::clicked, this, &TFrmAjoutModEcheancePai::ActiverRecuperation);
    LblTauxRecup = new QLabel(QStringLiteral("Taux de récupération de la TVA"), this);
    LblTauxRecup->setObjectName(QStringLiteral("LblTauxRecup"));
    edition(EdTauxRecupTVA, "EdTauxRecupTVA", "TAUX_RECUP_TVA");
    LblPourcRecupTVA = new QLabel(QStringLiteral("%"), this);
    LblPourcRecupTVA->setObjectName(QStringLiteral("LblPourcRecupTVA"));
    auto* taux = new QHBoxLayout;
    taux->addWidget(CbxTVARecup);
    taux->addWidget(LblTauxRecup);
    taux->addWidget(EdTauxRecupTVA);
    taux->addWidget(LblPourcRecupTVA);
    Ligne(QString(), taux);
    // setValidator takes no ownership, so the edit is also given as parent and deletes the
    // validator with itself. The share is a percentage from 0 to 100 with two decimals.
    EdTauxRecupTVA->setValidator(new QDoubleValidator(0, 100, 2, EdTauxRecupTVA));

    PnlEntite = PanneauAutreEntite(CbxEntite, EdAideEntite, BtnAideEntite);
    // Ticking the box only opens the choice and writes nothing yet. Unticking it puts the
    // company's own name back in the row.
    connect(CbxEntite, &QCheckBox::clicked, this, [this] {
        const bool autre = CbxEntite->isChecked();
        EdAideEntite->setEnabled(autre);
        BtnAideEntite->setEnabled(autre);
        if (!autre)
            ChoisirEntite(Entreprise ? Entreprise->WEntRaisoc() : QString());
    });
    connect(BtnAideEntite, &QPushButton::clicked, this, [this] {
        QString choisie;
        // When SelectEntite returns false the row goes back to the company's own name, even if
        // another entity had been chosen before.
        ChoisirEntite(SelectEntite(choisie) ? choisie : (Entreprise ? Entreprise->WEntRaisoc() : QString()));
    });

    BtnDetailEcheances = BoutonVerre(this, QStringLiteral("BtnDetailEcheances"), QStringLiteral("Détail des échéances"), GrisRepos, GrisSurvol);
    // An auto-default button of a Qt dialog can be triggered by Enter while the user is typing in
    // a field.
    BtnDetailEcheances->setAutoDefault(false);
    connect(BtnDetailEcheances, &QPushButton::clicked, this, [this] {
        // The detail window lists the instalments of the schedule on the module's current row, so
        // that row must not move while it is open.
        TFrmDetailEcheance detail(this);
        detail.exec();
    });
    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    bas->addStretch();
    bas->addWidget(BtnDetailEcheances);
    Ligne(QString(), bas);
    FrmAjoutModEcheancePai = this;
}

TFrmAjoutModEcheancePai::~TFrmAjoutModEcheancePai()
{
    // The global is cleared only if it still designates this window; one built later has already
    // replaced it and must stay reachable.
    if (FrmAjoutModEcheancePai == this)
        FrmAjoutModEcheancePai = nullptr;
}

// Binds the box to a field of the schedule row, with Source supplying the choices. Without Ajout
// the box fills the row alone. With it, Ajouter must be given too, since the click calls it
// untested. The button's name replaces the first two letters of Nom: EdRbaNom gives
// BtnAjoutRbaNom.
TSDBLookupComboBox* TFrmAjoutModEcheancePai::Liste(const QString& Nom, const QString& Libelle, const QString& Champ, TDataSource* Source,
    const QString& Cle, const QString& Affiche, QPushButton** Ajout, void (*Ajouter)(QWidget*))
{
    auto* liste = new TSDBLookupComboBox(this);
    liste->setObjectName(Nom);
    liste->SetDataSource(&md_->DsEcheancier);
    liste->SetDataField(Champ);
    liste->SetKeyField(Cle);
    liste->SetListField(Affiche);
    liste->SetListSource(Source);
    if (!Ajout) {
        Ligne(Libelle, liste);
        return liste;
    }
    *Ajout = new QPushButton(QStringLiteral("+"), this);
    (*Ajout)->setObjectName(QStringLiteral("BtnAjout") + Nom.mid(2));
    (*Ajout)->setAutoDefault(false);
    // The list read again shows what was added; the box takes the focus back.
    connect(*Ajout, &QPushButton::clicked, this, [this, liste, Ajouter] {
        Ajouter(this);
        // Creation is here the inherited member, set to 1 or 0 by the constructor. Passing it on
        // keeps the same selection of expense types after the reread.
        ExecuterCommande([this] { md_->OuvrirListes(Creation == 1); });
        liste->setFocus(Qt::OtherFocusReason);
    });
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(liste, 1);
    ligne->addWidget(*Ajout);
    Ligne(Libelle, ligne);
    return liste;
}

void TFrmAjoutModEcheancePai::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // The VAT codes are reread for the row's own place before Refresh, so that the VAT box is
    // refreshed against the right list.
    ExecuterCommande([this] { md_->OuvrirTVA(md_->TblEcheancier.FieldByName(QStringLiteral("LIEU_OPER")).AsString()); });
    Binder->Refresh();
    // The periodicity and the start of an existing schedule stay as they were created.
    EdPeriodicite->setEnabled(Creation == 1);
    EdAcDate->setEnabled(Creation == 1);
    const bool plusieurs = ParamGeneraux && ParamGeneraux->WMultiEntites();
    PnlEntite->setVisible(plusieurs);
    const QString entite = md_->TblEcheancier.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString();
    // An empty entity counts as the company itself. With no company loaded, a non-empty name
    // counts as another entity.
    const bool autre = !entite.isEmpty() && (!Entreprise || entite != Entreprise->WEntRaisoc());
    CbxEntite->setChecked(autre);
    EdAideEntite->setEnabled(autre);
    BtnAideEntite->setEnabled(autre);
    ActiverRecuperation();
}

// Works in two levels: a non-zero rate opens the tick box, and the tick then opens the share with
// its labels. Only the enabled state changes, so the tick and the share keep their values when the
// code changes to a zero rate.
void TFrmAjoutModEcheancePai::ActiverRecuperation()
{
    const bool taux = md_->TVARecuperable();
    CbxTVARecup->setEnabled(taux);
    const bool part = taux && CbxTVARecup->isChecked();
    for (QWidget* controle : std::initializer_list<QWidget*>{LblTauxRecup, EdTauxRecupTVA, LblPourcRecupTVA})
        controle->setEnabled(part);
}

void TFrmAjoutModEcheancePai::ChoisirEntite(const QString& Entite)
{
    // Entite is captured by reference, so the command has to run before this method returns.
    ExecuterCommande([this, &Entite] {
        TSQuery& echeancier = md_->TblEcheancier;
        // A field can be written only in insert or edit state. A row already in one of them is
        // left as it is, which keeps the entry in progress.
        if (echeancier.State() == dsBrowse)
            echeancier.Edit();
        echeancier.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
    });
}
