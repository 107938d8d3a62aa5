// The deposit entry screen shared by every kind of deposit: its controls from the kind's
// description, its setup by the list's rule, the save, the cancel, and the opening by kind.

#include "FAjoutModFacture_AC.h"

#include "Abort.h"
#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "RegistreFenetres.h"
#include "FAjoutModFactures_Light.h"
#include "FMessageInfoTVAAcompte.h"
#include "FieldBinder.h"
#include "ImpressionAcompte.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "MFactures_AC.h"
#include "Messages.h"
#include "MiseEnPageAcompte.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// What the screen being created was opened for: set by SaisirAcompte just before, as the forms are
// created without arguments.
TOuvertureAcompte ouvertureEnCours;

// The object name is more than a label for debugging: TFrmAjoutModFacture_AC3 finds LblDate and
// LblDateReglee by it with findChild to hide them, so renaming one here without renaming it there
// leaves it on the screen.
QLabel* Etiquette(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* l = Nomme<QLabel>(Parent, Nom);
    l->setText(Texte);
    return l;
}

} // namespace

// The payment controls are kept apart from Entrees because the two groups are not locked by the
// same rule: in PreparerParListe a validated deposit locks its entries, while these stay open
// until it is paid.
const QStringList TFrmSaisieAcompte::Paiement = {QStringLiteral("EdBanque"), QStringLiteral("EdModePaiement"), QStringLiteral("BtnAjoutBanque")};

// The model, the query and the source are held by reference and must outlive the screen, whereas
// ouverture_ is a copy, so a later opening does not change this one. PreparerSaisie is not called
// here: it is virtual, and in a base constructor the members' overrides would not run yet.
TFrmSaisieAcompte::TFrmSaisieAcompte(const TModeleSaisieAcompte& Modele, TSQuery& Acompte, TSDataSource& Source, QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
    , modele_(Modele)
    , acompte_(Acompte)
    , source_(Source)
    , ouverture_(ouvertureEnCours)
    , liaison_(new TFieldBinder(&Source, this))
{
    setObjectName(QString::fromLatin1("Frm") + QString::fromLatin1(Modele.Nom));
    setWindowTitle(Modele.Titre);
    Rouvrir(MdFactures_AC->QrBanque, {});
    Rouvrir(MdFactures_AC->QrTypePaiement, {});
    dsBanque_.SetDataSet(&MdFactures_AC->QrBanque);
    dsTypePaiement_.SetDataSet(&MdFactures_AC->QrTypePaiement);
    Construire();
    // The invoice's own deposit: its two buttons follow the row's state.
    if (&Source == &MdFactures->DsRechFactAC)
        connect(&source_, &TDataSource::StateChange, this, [this] { TMdBaseFactDev::MajBoutonsSaisie(&source_, BtnEnregistrer, BtnAnnuler); });
    // The screens with a VAT split check their deposit themselves: the module checks the others.
    if (Modele.Ecran != TEcranAcompte::AC4 && Modele.Ecran != TEcranAcompte::AC3)
        MdFactures_AC->VueSaisie = this;
    // Run after Construire, when the controls exist. Without general settings the hints are left
    // as they are.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// The module is released only if it still points to this screen: another one may have registered
// itself since, and must stay registered. Without this step the module would keep a pointer to a
// destroyed screen.
TFrmSaisieAcompte::~TFrmSaisieAcompte()
{
    if (MdFactures_AC && MdFactures_AC->VueSaisie == this)
        MdFactures_AC->VueSaisie = nullptr;
}

// Rows are added in the order they are shown, and Qt's default tab order follows the creation of
// the widgets, so moving a block changes both. A control whose flag is off in the model is not
// created and its pointer stays null: test the flag or the pointer before using it.
void TFrmSaisieAcompte::Construire()
{
    const TModeleSaisieAcompte& m = modele_;
    const auto texte = [this](const char* Nom, const char* ChampLie) {
        auto* t = Nomme<TSDBText>(this, Nom);
        t->SetDataSource(&source_);
        t->SetDataField(QString::fromLatin1(ChampLie));
        return t;
    };
    const auto edit = [this](const char* Nom, const char* ChampLie, int Longueur, const QString& Bulle) {
        auto* e = Nomme<QLineEdit>(this, Nom);
        e->setMaxLength(Longueur);
        e->setToolTip(Bulle);
        liaison_->Bind(e, QString::fromLatin1(ChampLie));
        return e;
    };
    // 7 digits and 2 decimals at most.
    const auto montant = [&](const char* Nom, const char* ChampLie, const QString& Bulle) {
        // Ten characters hold seven digits, the separator and two decimals, as in 1234567,89. A
        // minus sign takes one of the ten, so -123456,78 is the longest negative amount with both
        // decimals.
        auto* e = edit(Nom, ChampLie, 10, Bulle);
        e->setAlignment(Qt::AlignRight);
        e->setPlaceholderText(QStringLiteral("0,00"));
        // The comma and the point are both accepted. Every part of the pattern is optional, so an
        // empty text, "-" or "12," also passes; an eighth digit before the separator is refused as
        // it is typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,7}([.,][0-9]{0,2})?")), e));
        return e;
    };
    // Cle is the list's field stored in ChampLie, Libelle the one the user reads. For EdBanque,
    // choosing an account shows its RBA_LIB and puts its RBA_NOM in the deposit's BANQUE.
    const auto choix = [this](const char* Nom, TDataSource* Liste, const char* Cle, const char* Libelle, const char* ChampLie) {
        auto* c = Nomme<TSDBLookupComboBox>(this, Nom);
        c->SetListSource(Liste);
        c->SetKeyField(QString::fromLatin1(Cle));
        c->SetListField(QString::fromLatin1(Libelle));
        c->SetDataSource(&source_);
        c->SetDataField(QString::fromLatin1(ChampLie));
        return c;
    };

    auto* grille = new QGridLayout;
    int rang = 0;
    // The label goes in column 0, the control in column 1 and an optional extra in column 2; a
    // null control leaves its column empty. The row counter is captured by reference and advances
    // here, so code that adds to the grid directly has to advance it itself, as the mention and
    // the mandatory fields note do.
    const auto ligne = [&](QWidget* Libelle, QWidget* Controle, QWidget* Apres = nullptr) {
        grille->addWidget(Libelle, rang, 0);
        if (Controle)
            grille->addWidget(Controle, rang, 1);
        if (Apres)
            grille->addWidget(Apres, rang, 2);
        ++rang;
    };
    const auto libelle = [this](const QString& Texte) { return new QLabel(Texte, this); };

    SDBText1 = texte("SDBText1", "DF_NUM");
    ligne(libelle(QStringLiteral("FACTURE D'ACOMPTE N°")), SDBText1);
    if (m.FactureAssociee) {
        SDBText2 = texte("SDBText2", "DF_FACT_ASS");
        ligne(libelle(QStringLiteral("FACTURE ASSOCIEE N°")), SDBText2);
    }
    EdDateFacture = SaisieDate("EdDateFacture", this, *liaison_, "DF_DATE_ACT");
    // Read-only is a state of its own in Qt, apart from enabled: the date of an invoice's deposit
    // can be read and copied but not typed.
    EdDateFacture->setReadOnly(m.FactureAssociee);
    ligne(Etiquette(this, "LblDate", QStringLiteral("DATE")), EdDateFacture);
    if (m.Parts) {
        LblDateReglee = Etiquette(this, "LblDateReglee", QStringLiteral("DATE REGLEMENT *"));
        // The same field, DF_DATE_REGLEE, is shown again as plain text by LblDateReglement further
        // down.
        EdDateReglee = SaisieDate("EdDateReglee", this, *liaison_, "DF_DATE_REGLEE");
        ligne(LblDateReglee, EdDateReglee);
    }
    SDBText3 = texte("SDBText3", "CLI_CODE");
    SDBText4 = texte("SDBText4", "CLI_RAISOC");
    ligne(libelle(QStringLiteral("Client")), SDBText3, SDBText4);
    LblAcompte = Etiquette(this, "LblAcompte", m.LibelleMontant);
    EdAcompte = montant("EdAcompte", "DF_MONTANT", QStringLiteral("Acompte versé par le client"));
    ligne(LblAcompte, EdAcompte);
    if (m.Parts) {
        // Designed locked: the split is typed, the amount follows the setup.
        EdAcompte->setEnabled(false);
        LblAcompteNonSoumis = Etiquette(this, "LblAcompteNonSoumis", QStringLiteral("Montant acompte TTC non soumis à TVA"));
        EdAcompteNonSoumis = montant("EdAcompteNonSoumis", "DF_MONTANT_NON_SOUMIS_TVA",
            QStringLiteral("Saisir le montant de l'acompte qui concerne la vente de prestations de biens"));
        ligne(LblAcompteNonSoumis, EdAcompteNonSoumis);
        LblAcompteSoumis = Etiquette(this, "LblAcompteSoumis", QStringLiteral("Montant acompte TTC soumis à TVA"));
        EdAcompteSoumis = montant("EdAcompteSoumis", "DF_MONTANT_SOUMIS_TVA",
            QStringLiteral("Saisir le montant de l'acompte qui concerne la vente de prestations de prestations de services"));
        ligne(LblAcompteSoumis, EdAcompteSoumis);
        CbAutoLiquidation = Nomme<QCheckBox>(this, "CbAutoLiquidation");
        CbAutoLiquidation->setText(QStringLiteral("Auto-Liquidation"));
        // The box is neither bound to a field of the deposit nor open to a click: it only informs.
        CbAutoLiquidation->setEnabled(false);
        ligne(CbAutoLiquidation, nullptr);
    }
    EdBanque = choix("EdBanque", &dsBanque_, "RBA_NOM", "RBA_LIB", "BANQUE");
    // The payment controls start locked and are opened by the setup at the first show, so a setup
    // that stops early leaves them closed.
    EdBanque->setEnabled(false);
    BtnAjoutBanque = BoutonVerre(this, QStringLiteral("BtnAjoutBanque"), QStringLiteral("+"), GrisRepos, GrisSurvol, m.BulleBanque);
    BtnAjoutBanque->setEnabled(false);
    connect(BtnAjoutBanque, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AjouterCompte(); }); });
    ligne(libelle(QStringLiteral("Poste de trésorerie *")), EdBanque, BtnAjoutBanque);
    LblModePaiement = Etiquette(this, "LblModePaiement", m.LibelleMode);
    EdModePaiement = choix("EdModePaiement", &dsTypePaiement_, "CODE", "LIBELLE", "DF_MODE_PAIEMENT");
    EdModePaiement->setEnabled(false);
    ligne(LblModePaiement, EdModePaiement);
    // At most one of LblTypeArt and EdTypeArt exists. For goods or services the split is a fixed
    // text that writes nothing to the row; only the choice is bound to it.
    switch (m.Repartition) {
    case TModeleSaisieAcompte::TRepartition::Aucune:
        break;
    case TModeleSaisieAcompte::TRepartition::Biens:
    case TModeleSaisieAcompte::TRepartition::Services:
        LblTypeArt = Etiquette(
            this, "LblTypeArt", m.Repartition == TModeleSaisieAcompte::TRepartition::Biens ? QStringLiteral("Biens") : QStringLiteral("Services"));
        ligne(libelle(QStringLiteral("Répartition acompte *")), LblTypeArt);
        break;
    case TModeleSaisieAcompte::TRepartition::Choix:
        // DIF_LIB is both the key and the label, so the text the user reads is what TYPE_ART
        // stores.
        EdTypeArt = choix("EdTypeArt", &MdBaseFactDev->DsTypeArt, "DIF_LIB", "DIF_LIB", "TYPE_ART");
        ligne(libelle(QStringLiteral("Répartition acompte *")), EdTypeArt);
        break;
    }
    if (m.Description) {
        EdDescription = edit("EdDescription", "DESCRIPTION", 64, QStringLiteral("Saisir la référence de la facture d'acompte"));
        ligne(libelle(QStringLiteral("Description *")), EdDescription);
        EdNumBdcClient = edit("EdNumBdcClient", "NUM_BDC_CLIENT", 64, QStringLiteral("Saisir la référence du N° de bon de commande client"));
        ligne(libelle(QStringLiteral("N° bon de commande client")), EdNumBdcClient);
    }
    // Only the code can be chosen; the two amounts are display texts of the row's fields. The list
    // of codes is opened in showEvent, not here.
    if (m.TVA) {
        EdTVA = choix("EdTVA", &MdFactures_AC->DsTVA, "DF_TYPE_TVA", "DF_TVA_LIB", "DF_TYPE_TVA");
        EdTVA->setToolTip(QStringLiteral("Sélectionner le code TVA à appliquer"));
        ligne(libelle(QStringLiteral("Taux TVA")), EdTVA);
        SDBText5 = texte("SDBText5", "DF_MONTANT_TVA");
        ligne(libelle(QStringLiteral("Montant TVA")), SDBText5);
        SDBText7 = texte("SDBText7", "DF_MONTANT_HT");
        ligne(libelle(QStringLiteral("Montant HT")), SDBText7);
    }
    if (!m.Mention.isEmpty()) {
        auto* mention = Etiquette(this, "LblMention", m.Mention);
        mention->setWordWrap(true);
        grille->addWidget(mention, rang++, 0, 1, 3);
    }
    // These controls are built for every kind of deposit; PreparerAnnulation decides whether they
    // are seen.
    LblAnnulation = Etiquette(this, "LblAnnulation", QStringLiteral("ACOMPTE ANNULE, AVOIR N°"));
    EdAnnulation = Nomme<QLineEdit>(this, "EdAnnulation");
    EdAnnulation->setReadOnly(true);
    liaison_->Bind(EdAnnulation, QStringLiteral("DF_AC_AV_ASS"));
    ligne(LblAnnulation, EdAnnulation);
    LblReglement = Etiquette(this, "LblReglement", QStringLiteral("Date de règlement"));
    LblDateReglement = texte("LblDateReglement", "DF_DATE_REGLEE");
    ligne(LblReglement, LblDateReglement);
    grille->addWidget(libelle(QStringLiteral("* champs obligatoires")), rang++, 0, 1, 3);

    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol,
        QStringLiteral("Imprimer / Envoyer l'acompte par e-mail"));
    // Decided once, when the screen is built. ImpressionAvecTVA is not virtual and reads only the
    // model, so it can be called during construction.
    BtnImprimer->setEnabled(AcompteImprimable(ImpressionAvecTVA()));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnImprimer);
    if (m.Parts) {
        BtnAide = BoutonVerre(this, QStringLiteral("BtnAide"), QStringLiteral("Aide"), BleuRepos, BleuSurvol);
        boutons->addWidget(BtnAide);
        connect(BtnAide, &QPushButton::clicked, this, [] { ExecuterCommande([] { CreerFicheSelect(FrmMessageInfoTVAAcompte); }); });
    }
    boutons->addStretch();
    for (QPushButton* b : {BtnFermer, BtnAnnuler, BtnEnregistrer})
        boutons->addWidget(b);
    // Giving the dialog as parent installs this layout on it, and addLayout then passes it the
    // ownership of the grid and of the button row.
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(grille);
    colonne->addLayout(boutons);

    // Enregistrer and Imprimer can leave half-way through Abort, so they run inside
    // ExecuterCommande, with the deposit's query. The lambda calls the virtual method at the
    // click, so a member's override is the one that runs.
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Enregistrer(); }, acompte_); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Annuler(); }); });
    // Fermer has nothing to refuse and is called directly. The context object "this" is what lets
    // TFrmAjoutModFacture_AC3 drop this connection with disconnect and give the button another
    // use.
    connect(BtnFermer, &QPushButton::clicked, this, [this] { Fermer(); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Imprimer(); }, acompte_); });
}

void TFrmSaisieAcompte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The setup of the creation, once the member is whole.
    if (!prepare_) {
        // Set before the call, so the setup is tried once even if it aborts. A show event also
        // comes when a minimised window is restored, and running the setup again would then reset
        // the controls.
        prepare_ = true;
        ExecuterCommande([this] { PreparerSaisie(); });
    }
    // Unlike the setup, the VAT codes are read again at each show.
    if (modele_.TVA)
        ExecuterCommande([] { Rouvrir(MdFactures_AC->QrTVA, {}); });
}

// Reads the row, not the control: text still being typed is not seen until Ecrire has passed it
// on, hence the call to Ecrire at the start of Enregistrer and Imprimer.
QString TFrmSaisieAcompte::Valeur(const char* Nom) const
{
    return Champ(acompte_, Nom).AsString();
}

void TFrmSaisieAcompte::ActiverTous(const QStringList& Controles, bool Actif)
{
    for (const QString& nom : Controles)
        Activer(nom, Actif);
}

void TFrmSaisieAcompte::MontrerEnregistrement(bool Visible)
{
    BtnEnregistrer->setVisible(Visible);
    BtnAnnuler->setVisible(Visible);
}

QStringList TFrmSaisieAcompte::Entrees() const
{
    return {QStringLiteral("EdAcompte"), QStringLiteral("EdDateFacture"), QStringLiteral("EdDescription"), QStringLiteral("EdNumBdcClient")};
}

// Entrees is virtual, so a member that differs only by its controls overrides that list and keeps
// this setup.
void TFrmSaisieAcompte::PreparerSaisie()
{
    PreparerParListe(Entrees());
}

// When viewing, an unpaid deposit has its entries locked but its account, mode and save button
// available; a paid one has everything locked and no save button. The paid state comes from the
// row's DF_REGLEE, not from the opener's AcompteRegle.
void TFrmSaisieAcompte::PreparerParListe(const QStringList& Controles, const QStringList& ModifiablesEnVue)
{
    if (!ouverture_.Visualisation) {
        ActiverTous(Controles, true);
        ActiverTous(Paiement, true);
        MontrerEnregistrement(true);
    } else {
        // A validated deposit not paid yet still takes its payment mode and account.
        const bool regle = Valeur("DF_REGLEE") == oui;
        ActiverTous(Controles, false);
        // After the general lock, so a name present in both lists ends up open while the deposit
        // is unpaid. Such a name should stay in Controles too, as PreparerAnnulation locks only
        // that list and the payment controls.
        ActiverTous(ModifiablesEnVue, !regle);
        ActiverTous(Paiement, !regle);
        MontrerEnregistrement(!regle);
    }
    // Has to come last: it only locks, and an earlier call would be undone by the lines above.
    PreparerAnnulation(Controles);
}

// The cancellation wins over the credit note. With DF_ANNULEE at yes the label reads "ACOMPTE
// ANNULE" and no number is shown, even if DF_AC_AV_ASS is filled; otherwise a number there that is
// not blank shows the label followed by it. With neither, both controls are hidden and the locks
// are left alone.
void TFrmSaisieAcompte::PreparerAnnulation(const QStringList& Controles)
{
    const bool annule = Valeur("DF_ANNULEE") == oui;
    const bool avoir = !annule && !Valeur("DF_AC_AV_ASS").trimmed().isEmpty();
    if (annule || avoir) {
        ActiverTous(Controles, false);
        ActiverTous(Paiement, false);
        MontrerEnregistrement(false);
        LblAnnulation->setText(annule ? QStringLiteral("ACOMPTE ANNULE") : QStringLiteral("ACOMPTE ANNULE, AVOIR N° : "));
    }
    LblAnnulation->setVisible(annule || avoir);
    EdAnnulation->setVisible(avoir);
}

// A value refused by the binder ends the whole command, so callers go on only with a row that
// holds what was typed.
void TFrmSaisieAcompte::Ecrire()
{
    if (!liaison_->UpdateRecord())
        Abort();
}

// Abort does not return, so the code after a check in Enregistrer or Imprimer needs no else: it is
// reached only when the check has passed.
void TFrmSaisieAcompte::Refuser(const QString& Message, const QString& Controle)
{
    MessageDlgErreur(Message);
    Focaliser(Controle);
    Abort();
}

// TFrmAjoutModFacture_AC replaces this test by a plain yes. The save before a print does not ask
// it either and passes true itself.
bool TFrmSaisieAcompte::ReporterSurFacture() const
{
    // A deposit of a customer alone reaches its invoice only when no invoice is being read.
    return !MdBaseFactDev->QrFacture.Active();
}

// A refusal or an abort at any step skips the following ones, so the screen closes only after the
// write has returned. A description made of spaces counts as empty.
void TFrmSaisieAcompte::Enregistrer()
{
    Ecrire();
    if (modele_.Description && Valeur("DESCRIPTION").trimmed().isEmpty())
        Refuser(QStringLiteral("Le champ Description est obligatoire, veuillez vérifier votre saisie"), QStringLiteral("EdDescription"));
    // Placed between the checks and the write, so that what a member changes in the row here is
    // part of what is saved.
    AvantEcriture();
    MdFactures_AC->EnregistrerAcompte(ReporterSurFacture());
    Terminer();
}

bool TFrmSaisieAcompte::ImpressionAvecTVA() const
{
    return modele_.Ecran != TEcranAcompte::AC && modele_.Ecran != TEcranAcompte::ACC;
}

void TFrmSaisieAcompte::Imprimer()
{
    Ecrire();
    // Only zero is refused; a negative amount goes on to the next checks.
    if (Champ(acompte_, "DF_MONTANT").AsFloat() == 0)
        Refuser(QStringLiteral("Le montant de l'acompte doit être renseigné pour imprimer une facture d'acompte"), QStringLiteral("EdAcompte"));
    if (Valeur("BANQUE").trimmed().isEmpty())
        Refuser(QStringLiteral("Le poste de trésorerie doit être renseigné pour imprimer une facture d'acompte"), QStringLiteral("EdBanque"));
    if (Valeur("DF_MODE_PAIEMENT").trimmed().isEmpty())
        Refuser(QStringLiteral("Le mode de paiement doit être renseigné pour imprimer une facture d'acompte"), QStringLiteral("EdModePaiement"));
    // Kept before the save, which in TFrmAjoutModFacture_AC3 posts the invoice and reads its
    // deposits again; the save and the opening below then use the same number.
    const QString facture = Valeur("DF_FACT_ASS");
    // Printed as stored.
    EnregistrerAvantImpression(facture);
    OuvrirFactureAcompte(facture);
    // With the invoice's own form open its current table is the header, otherwise the deposits
    // module's query. The cast brings both branches to the base type, so the reference binds to
    // the dataset itself.
    TDataSet& entete = FrmAjoutModFactures_Light ? static_cast<TDataSet&>(MdFactures->TblFactures) : MdFactures_AC->QrFacture;
    ImprimerAcompte({Valeur("DF_NUM"), Valeur("DF_REGLEE") == oui, ImpressionAvecTVA(), &entete});
}

void TFrmSaisieAcompte::EnregistrerAvantImpression(const QString& Facture)
{
    // The invoice is opened before the write because the true below asks for the amount to be
    // carried onto it.
    Rouvrir(MdBaseFactDev->QrFacture, {{"DF_NUM", Facture}, {"DF_TYPE", QStringLiteral("FA")}});
    MdFactures_AC->EnregistrerAcompte(true);
}

void TFrmSaisieAcompte::Terminer()
{
    // Once the flag is set, a reject() that arrives while the dialog closes does nothing, so no
    // cancel question can follow a save.
    fermeture_ = true;
    accept();
}

// If the user declines, nothing is touched and the entry goes on.
void TFrmSaisieAcompte::Annuler()
{
    if (!AnnulationConfirmee())
        return;
    // The :: of the next call is needed: inside the class the plain name finds this method, which
    // takes no list of datasets.
    liaison_->Refresh();
    ::Annuler({&acompte_});
    Fermer();
}

void TFrmSaisieAcompte::Fermer()
{
    fermeture_ = true;
    // The base version is called by name, as the override would ask for confirmation or do
    // nothing.
    QDialog::reject();
}

// Escape and the window's close box both come here, since QDialog turns a close into a reject.
// Nothing closes in this method itself: the dialog goes away only if Annuler is confirmed and
// reaches Fermer.
void TFrmSaisieAcompte::reject()
{
    if (!fermeture_)
        ExecuterCommande([this] { Annuler(); });
}

void SaisirAcompte(TEcranAcompte Ecran, TOuvreurAcompte Ouvreur, bool Visualisation, bool AcompteRegle)
{
    // Must be filled before the form is created, because the constructor copies it; set
    // afterwards, the form would take the mode of the previous opening.
    ouvertureEnCours = {Ouvreur, Visualisation, AcompteRegle};
    // There is no default case, so a compiler with its warnings on can point out a kind added to
    // the enumeration and forgotten here.
    switch (Ecran) {
    case TEcranAcompte::ACC_BT:
        CreerFicheSelect(FrmAjoutModFacture_ACC_BT);
        break;
    case TEcranAcompte::ACC_B:
        CreerFicheSelect(FrmAjoutModFacture_ACC_B);
        break;
    case TEcranAcompte::ACC_S:
        CreerFicheSelect(FrmAjoutModFacture_ACC_S);
        break;
    case TEcranAcompte::ACC:
        CreerFicheSelect(FrmAjoutModFacture_ACC);
        break;
    case TEcranAcompte::AC:
        CreerFicheSelect(FrmAjoutModFacture_AC);
        break;
    case TEcranAcompte::AC4:
        CreerFicheSelect(FrmAjoutModFacture_AC4);
        break;
    case TEcranAcompte::AC3:
        CreerFicheSelect(FrmAjoutModFacture_AC3);
        break;
    }
}

void TFrmSaisieAcompte::AjouterCompte()
{
    Fenetres::AjouterBanque(this);
    // The list is read again whatever came of the account's entry, as no result is tested, and the
    // focus then goes to the list for the choice.
    Rouvrir(MdFactures_AC->QrBanque, {});
    EdBanque->setFocus();
}
