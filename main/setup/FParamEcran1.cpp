/*
 * Collects the company's identity, head-office address and billing address into the record of
 * TblEntreprise and decides how the wizard leaves its first step. Construire builds the controls,
 * ties them to columns through binder_ and attaches the two address helpers; the data is opened
 * only after that. Suivant brings the typed values into the record, checks them there and goes on
 * to the next step, whereas restoring a backup or importing a database ends with the quitting
 * exit. Those two paths set a flag that lets DemandeFermeture leave without asking.
 */
#include "FParamEcran1.h"

#include "RegistreFenetres.h"

#include "AppSettings.h"
#include "AssistantParametrage.h"
#include "CompletionAdresse.h"
#include "FieldBinder.h"
#include "MParamEcran.h"
#include "Messages.h"
#include "ReglesEntreprise.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UPaiCom1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Reads the record and not the control, so typed text counts only once the binder has written it.
QString Texte(const TDataSet& e, const char* colonne)
{
    return e.FieldByName(QLatin1String(colonne)).AsString();
}

} // namespace

TFrmParamEcran1::TFrmParamEcran1(TMdParamEcran& Module, QWidget* parent)
    : TFenetreAssistant(
        QStringLiteral("FrmParamEcran1"), QStringLiteral("Paramétrage de l'application [ETAPE N°1 - Coordonnées de votre micro-entreprise]"), parent)
    , md_(Module)
    , binder_(new TFieldBinder(&Module.DsEntreprise, this))
{
    // The order matters: Construire makes the bindings and creates siege_ and facturation_, which
    // are null until then. MontrerEdits comes last, once the data is open.
    Construire();
    md_.OuvrirDonnees();
    siege_->MontrerEdits();
    facturation_->MontrerEdits();
}

void TFrmParamEcran1::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    auto* identite = new QFormLayout;
    EdRaisoc = Saisie("EdRaisoc", this);
    EdRaisoc->setPlaceholderText(QStringLiteral("Saisir votre Raison Sociale ou votre nom précédé ou suivi de la mention EI"));
    identite->addRow(QStringLiteral("Raison  Sociale *"), EdRaisoc);
    // The pointers are taken by reference so that the class's members are filled in. A number is
    // split into a prefix and the rest, each with its own column, such as ENT_PREF_TEL and
    // ENT_TEL.
    const auto numero
        = [this, identite](const QString& libelle, QLineEdit*& prefixe, const char* nomPrefixe, QLineEdit*& numero, const char* nomNumero) {
              prefixe = Saisie(nomPrefixe, this);
              prefixe->setMaximumWidth(60);
              numero = Saisie(nomNumero, this);
              auto* ligne = new QHBoxLayout;
              ligne->addWidget(prefixe);
              ligne->addWidget(numero);
              identite->addRow(libelle, ligne);
          };
    numero(QStringLiteral("Téléphone"), EdCliPRefTel, "EdCliPRefTel", EdEntTel, "EdEntTel");
    numero(QStringLiteral("Fax"), EdCliPRefFax, "EdCliPRefFax", EdCliFax, "EdCliFax");
    numero(QStringLiteral("Portable"), EdEntPrefPort, "EdEntPrefPort", EdEntPort, "EdEntPort");
    EdEntMail = Saisie("EdEntMail", this);
    identite->addRow(QStringLiteral("Courriel *"), EdEntMail);
    EdSiteWeb = Saisie("EdSiteWeb", this);
    identite->addRow(QStringLiteral("Site Web"), EdSiteWeb);
    colonne->addLayout(identite);

    // Builds one address block and is called twice, which keeps head office and billing alike;
    // facturation only picks the object names of the labels. Postcode and town each get a text
    // field and a list side by side, and TCompletionAdresse later receives these four controls
    // together.
    const auto groupeAdresse = [this](QGroupBox* groupe, QLineEdit*& adr1, const char* n1, QLineEdit*& adr2, const char* n2, QLineEdit*& lieuDit,
                                   const char* n3, QLineEdit*& bp, const char* n4, QLineEdit*& cp, const char* n5, QComboBox*& listeCp,
                                   const char* n6, QLineEdit*& ville, const char* n7, QComboBox*& listeVille, const char* n8, bool facturation) {
        auto* f = new QFormLayout(groupe);
        adr1 = Saisie(n1, groupe);
        adr2 = Saisie(n2, groupe);
        lieuDit = Saisie(n3, groupe);
        bp = Saisie(n4, groupe);
        cp = Saisie(n5, groupe);
        cp->setMaximumWidth(90);
        listeCp = new QComboBox(groupe);
        listeCp->setObjectName(QLatin1String(n6));
        ville = Saisie(n7, groupe);
        listeVille = new QComboBox(groupe);
        listeVille->setObjectName(QLatin1String(n8));
        f->addRow(Libelle(facturation ? "LblAdrFact" : "LblAdr", QStringLiteral("Adresse *"), groupe), adr1);
        f->addRow(QString(), adr2);
        f->addRow(Libelle(facturation ? "LblLieuDitFact" : "LblLieuDit", QStringLiteral("Lieu dit"), groupe), lieuDit);
        f->addRow(Libelle(facturation ? "LblBPFact" : "LblBP", QStringLiteral("Boite Postale"), groupe), bp);
        auto* ligne = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{cp, listeCp, ville, listeVille})
            ligne->addWidget(w);
        f->addRow(Libelle(facturation ? "LBlCPVilleFact" : "LblCPVille", QStringLiteral("C.P. / Ville *"), groupe), ligne);
    };
    GbxAdrSiege = new QGroupBox(QStringLiteral("Adresse Siège social ou domicile"), this);
    GbxAdrSiege->setObjectName(QStringLiteral("GbxAdrSiege"));
    groupeAdresse(GbxAdrSiege, EdEntAdr1, "EdEntAdr1", EdEntADr2, "EdEntADr2", EdLieuDit, "EdLieuDit", EdBoitePostale, "EdBoitePostale", EdEntCP,
        "EdEntCP", EdListCP, "EdListCP", EdEntVille, "EdEntVille", EdListVille, "EdListVille", false);
    colonne->addWidget(GbxAdrSiege);
    CbxAdrFacturation = Case("CbxAdrFacturation", QStringLiteral("Autre adresse de facturation"), this);
    colonne->addWidget(CbxAdrFacturation);
    GbxAdrFact = new QGroupBox(this);
    GbxAdrFact->setObjectName(QStringLiteral("GbxAdrFact"));
    groupeAdresse(GbxAdrFact, EdEntAdr1Fact, "EdEntAdr1Fact", EdEntAdr2Fact, "EdEntAdr2Fact", EdLieuDitFact, "EdLieuDitFact", EdEntBPFact,
        "EdEntBPFact", EdEntCPFact, "EdEntCPFact", LstEntCPFact, "LstEntCPFact", EdEntVilleFact, "EdEntVilleFact", LstEntVilleFact, "LstEntVilleFact",
        true);
    colonne->addWidget(GbxAdrFact);
    colonne->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));

    BtnRestaurer = Bouton("BtnRestaurer", QStringLiteral("Restaurer une sauvegarde"), this);
    BtnImportBrio = Bouton("BtnImportBrio", QStringLiteral("Importer Zozuv-Oridurud sans TVA"), this);
    BtnSuivant = Bouton("BtnSuivant", QStringLiteral("Suivant"), this);
    BtnSuivant->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnRestaurer);
    boutons->addWidget(BtnImportBrio);
    boutons->addStretch();
    boutons->addWidget(BtnSuivant);
    colonne->addLayout(boutons);
    DefilerCorps(*this);

    // Suivant, the address helpers and the unticking handler name some of these columns again, so
    // a column changed here must be changed there as well.
    const std::pair<QWidget*, const char*> liens[] = {
        {EdRaisoc, "ENT_RAISOC"},
        {EdCliPRefTel, "ENT_PREF_TEL"},
        {EdEntTel, "ENT_TEL"},
        {EdCliPRefFax, "ENT_PREF_FAX"},
        {EdCliFax, "ENT_FAX"},
        {EdEntPrefPort, "ENT_PREF_PORT"},
        {EdEntPort, "ENT_PORTABLE"},
        {EdEntMail, "ENT_MAIL"},
        {EdSiteWeb, "ENT_WEB"},
        {EdEntAdr1, "ENT_ADR1"},
        {EdEntADr2, "ENT_ADR2"},
        {EdLieuDit, "ENT_LIEU_DIT"},
        {EdBoitePostale, "ENT_BP"},
        {EdEntCP, "ENT_CP"},
        {EdEntVille, "ENT_VILLE"},
        {EdEntAdr1Fact, "ENT_ADR_1_FACT"},
        {EdEntAdr2Fact, "ENT_ADR_2_FACT"},
        {EdLieuDitFact, "ENT_LIEU_DIT_FACT"},
        {EdEntBPFact, "ENT_ADR_BP_FACT"},
        {EdEntCPFact, "ENT_ADR_CP_FACT"},
        {EdEntVilleFact, "ENT_ADR_VILLE_FACT"},
    };
    // The cast is unchecked and holds because the table contains QLineEdit pointers only. The tick
    // box, of another type, is bound on its own.
    for (const auto& [controle, colonneLiee] : liens)
        binder_->Bind(static_cast<QLineEdit*>(controle), QLatin1String(colonneLiee));
    binder_->Bind(CbxAdrFacturation, QStringLiteral("ENT_ADR_F"));

    // Both helpers are given the same three search queries; they differ in their controls, their
    // columns and the first of the two flags.
    const TRequetesAdresse requetes{md_.QrRechCP, md_.QrListeVille, md_.QrCodePostaux};
    siege_ = new TCompletionAdresse(
        md_.TblEntreprise, *binder_, requetes, {EdEntCP, EdListCP, EdEntVille, EdListVille, "ENT_CP", "ENT_VILLE", false, true}, this);
    facturation_ = new TCompletionAdresse(md_.TblEntreprise, *binder_, requetes,
        {EdEntCPFact, LstEntCPFact, EdEntVilleFact, LstEntVilleFact, "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT", true, true}, this);

    // Qt emits clicked for the user's action and not for setChecked, so a box set by the program
    // does not clear the billing columns.
    connect(CbxAdrFacturation, &QCheckBox::clicked, this, [this](bool coche) {
        TSQuery& e = md_.TblEntreprise;
        TMdParamEcran::InsererOuEditer(e);
        // Unticking writes "F" and blanks the six billing columns, so that no old address stays in
        // the record behind disabled fields. Ticking writes no column in this handler and just
        // enables the fields.
        if (!coche) {
            e.FieldByName(QStringLiteral("ENT_ADR_F")).SetAsString(QStringLiteral("F"));
            for (const char* c :
                {"ENT_ADR_1_FACT", "ENT_ADR_2_FACT", "ENT_LIEU_DIT_FACT", "ENT_ADR_BP_FACT", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT"})
                e.FieldByName(QLatin1String(c)).SetAsString(QString(QStringLiteral("")));
        }
        ActiverFacturation(coche);
    });
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamEcran1::Suivant);
    connect(BtnRestaurer, &QPushButton::clicked, this, &TFrmParamEcran1::Restaurer);
    connect(BtnImportBrio, &QPushButton::clicked, this, &TFrmParamEcran1::ImporterBrio);
}

void TFrmParamEcran1::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    // Reset at each showing, so that an exit left from an earlier one does not count.
    Navigation = TSortieAssistant::Aucune;
    ColorerAvancer(BtnSuivant);
    ColorerAutre(BtnRestaurer);
    ColorerAutre(BtnImportBrio);
    ActiverFacturation(Texte(md_.TblEntreprise, "ENT_ADR_F") != QLatin1String("F"));
}

// findChildren goes through every level, so labels, text fields and lists switch together while
// the group box itself is left as it is.
void TFrmParamEcran1::ActiverFacturation(bool Actif)
{
    for (QWidget* w : GbxAdrFact->findChildren<QWidget*>())
        w->setEnabled(Actif);
}

// Stops at the first rule that fails and hands Refuser the control concerned, so the user corrects
// one thing at a time. The step is left only when the last check has passed.
void TFrmParamEcran1::Suivant()
{
    // The checks read the record, so pending input must be written to it first; when the binder
    // reports failure, nothing further is tried.
    if (!binder_->UpdateRecord())
        return;
    TSQuery& e = md_.TblEntreprise;
    const auto champ = [&e](const char* c) -> TField& { return e.FieldByName(QLatin1String(c)); };
    const QString adresseVide
        = QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie");
    if (ErreurChampAlphaNonRenseigne(champ("ENT_RAISOC")))
        return Refuser(EdRaisoc);
    // As the message says, one of the three is enough: with both address lines empty, a lieu dit
    // alone will do.
    if (AdresseVide(Texte(e, "ENT_ADR1"), Texte(e, "ENT_ADR2"), Texte(e, "ENT_LIEU_DIT")))
        return Refuser(EdEntAdr1, adresseVide);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_CP")))
        return Refuser(EdEntCP);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_VILLE")))
        return Refuser(EdEntVille);
    // The billing address is required only at "T"; after unticking, its columns are blank and
    // these checks would refuse them.
    if (Texte(e, "ENT_ADR_F") == QLatin1String("T")) {
        if (AdresseVide(Texte(e, "ENT_ADR_1_FACT"), Texte(e, "ENT_ADR_2_FACT"), Texte(e, "ENT_LIEU_DIT_FACT")))
            return Refuser(EdEntAdr1Fact, adresseVide);
        if (ErreurChampAlphaNonRenseigne(champ("ENT_ADR_CP_FACT")))
            return Refuser(EdEntCPFact);
        if (ErreurChampAlphaNonRenseigne(champ("ENT_ADR_VILLE_FACT")))
            return Refuser(EdEntVilleFact);
    }
    // The refused control comes back as an object name and is looked up among the children. The
    // names given in Construire must stay those that ControleTelephones returns, or findChild
    // yields null.
    if (const auto refus = ControleTelephones(e, true))
        return Refuser(findChild<QWidget*>(refus->Controle), refus->Message);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_MAIL")))
        return Refuser(EdEntMail);
    // Comes after the blank check, so that a missing address is refused as such and not as a
    // malformed one.
    if (!EmailValide(Texte(e, "ENT_MAIL")))
        return Refuser(EdEntMail, QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"));
    md_.OuvrirEdition();
    Terminer(TSortieAssistant::Suivant);
}

void TFrmParamEcran1::Restaurer()
{
    QFileDialog dialogue(this, QStringLiteral("Sélection du fichier à restaurer"), DossierDonnees(), QStringLiteral("FBK (*.FBK *.fbk)"));
    dialogue.setObjectName(QStringLiteral("JvOpenDialog2"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setLabelText(QFileDialog::Accept, QStringLiteral("Restaurer"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling goes back to the wizard with restauration_ still false, so closing the window
    // still asks.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QFileInfo fichier(dialogue.selectedFiles().constFirst());
    // Folder and name are passed apart, and the slash is added because absolutePath leaves it off:
    // /data/essai.fbk gives "/data/" and "essai.fbk".
    RestaurerSauvegarde(0, fichier.absolutePath() + QLatin1Char('/'), fichier.fileName());
    // Set before Terminer, so that a close request arriving during the exit already finds it.
    restauration_ = true;
    FermetureDemandee = true;
    Terminer(TSortieAssistant::Quitter);
}

// A failure leaves the wizard as it was, to go on with it.
void TFrmParamEcran1::ImporterBrio()
{
    try {
        // A false result and an exception both return before importation_ is set, so the question
        // on closing remains.
        if (!Fenetres::ImporterBrio(this))
            return;
    } catch (const std::exception& e) {
        MessageDlgErreur(QStringLiteral("impossible de se connecter à la base de données Ombrix Zozuv-Oridurud - Message d'erreur : ")
            + QString::fromUtf8(e.what()));
        return;
    }
    importation_ = true;
    FermetureDemandee = true;
    Terminer(TSortieAssistant::Quitter);
}

void TFrmParamEcran1::DemandeFermeture()
{
    // Tested from left to right: ConfirmerQuitter is called only when neither flag is set, and
    // without its agreement the window stays.
    if (restauration_ || importation_ || ConfirmerQuitter())
        Terminer(TSortieAssistant::Quitter);
}
