/*
 * Collects the last settings of the wizard (logo, password, backups, customer codes) and saves the
 * whole setup. Two binders tie the widgets to two records, one for general settings and one for
 * the logo size, while Reagir keeps dependent options consistent as the user clicks. The logo is
 * always rebuilt from the remembered source picture and then previewed. Suivant flushes both
 * binders, checks the combinations, writes the two values that have no binding (code length and
 * password hash) and calls Enregistrer with PeriodeCalcul, which must have been set before that.
 */
#include "FParamEcran4.h"

#include "LogosEntreprise.h"
#include "RemplacementLogo.h"

#include "AppSettings.h"
#include "FieldBinder.h"
#include "Lea.h"
#include "MParamEcran.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UPaiCom1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

} // namespace

// Construire must come before Reagir, which connects signals of widgets that do not exist until
// then.
TFrmParamEcran4::TFrmParamEcran4(TMdParamEcran& Module, QWidget* parent)
    : TFenetreAssistant(QStringLiteral("FrmParamEcran4"), QStringLiteral("Paramétrage de l'application [ETAPE N°4 - Logo & Options]"), parent)
    , md_(Module)
    , gene_(new TFieldBinder(&Module.DsParamGene, this))
    , logo_(new TFieldBinder(&Module.DsParamTailleLogo, this))
{
    Construire();
    Reagir();
}

// Builds the page from top to bottom, then binds it. The two password edits and the code-length
// choice stay unbound: Suivant turns them into PWD and PREF_CLI_NB itself.
void TFrmParamEcran4::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    AdvPicture = Libelle("AdvPicture", QString(), this);
    // This fixed size is also the box into which RemplacerLogo scales the preview, so changing it
    // changes both.
    AdvPicture->setFixedSize(200, 150);
    AdvPicture->setAlignment(Qt::AlignCenter);
    CbxForcerTailleLogo = Case("CbxForcerTailleLogo", QStringLiteral("Définir la taille de votre logo"), this);
    EdLogoWidth = Saisie("EdLogoWidth", this);
    EdLogoHeight = Saisie("EdLogoHeight", this);
    BtnInsererLogo = Bouton("BtnInsererLogo", QStringLiteral("Insérer Logo"), this);
    BtnAppliquer = Bouton("BtnAppliquer", QStringLiteral("Appliquer format"), this);
    auto* logo = new QGridLayout;
    logo->addWidget(AdvPicture, 0, 0, 4, 1);
    logo->addWidget(CbxForcerTailleLogo, 0, 1, 1, 3);
    logo->addWidget(new QLabel(QStringLiteral("Longueur (max)"), this), 1, 1);
    logo->addWidget(EdLogoWidth, 1, 2);
    logo->addWidget(new QLabel(QStringLiteral("px"), this), 1, 3);
    logo->addWidget(new QLabel(QStringLiteral("Hauteur (max)"), this), 2, 1);
    logo->addWidget(EdLogoHeight, 2, 2);
    logo->addWidget(new QLabel(QStringLiteral("px"), this), 2, 3);
    auto* boutonsLogo = new QHBoxLayout;
    boutonsLogo->addWidget(BtnInsererLogo);
    boutonsLogo->addWidget(BtnAppliquer);
    logo->addLayout(boutonsLogo, 3, 1, 1, 3);
    colonne->addLayout(logo);
    auto* note
        = new QLabel(QStringLiteral("En modifiant la taille de votre logo, faites des essais à l'impression des factures pour ne pas masquer des "
                                    "mentions obligatoires"),
            this);
    note->setWordWrap(true);
    colonne->addWidget(note);

    CbxAppMdp = Case("CbxAppMdp", QStringLiteral("Accès au logiciel par mot de passe"), this);
    EdNewMdp = Saisie("EdNewMdp", this);
    EdConfMdp = Saisie("EdConfMdp", this);
    for (QLineEdit* e : {EdNewMdp, EdConfMdp})
        e->setEchoMode(QLineEdit::Password);
    auto* mdp = new QGridLayout;
    mdp->addWidget(CbxAppMdp, 0, 0, 1, 2);
    mdp->addWidget(new QLabel(QStringLiteral("Mot de passe"), this), 1, 0);
    mdp->addWidget(EdNewMdp, 1, 1);
    mdp->addWidget(new QLabel(QStringLiteral("Confirmation mot de passe"), this), 2, 0);
    mdp->addWidget(EdConfMdp, 2, 1);
    colonne->addLayout(mdp);

    CbxSvgAuto = Case("CbxSvgAuto", QStringLiteral("Sauvegarde automatique des données"), this);
    CbxSvgAutoFerme = Case("CbxSvgAutoFerme", QStringLiteral("A chaque fermeture de l'application"), this);
    CbxSvgRappel = Case("CbxSvgRappel", QStringLiteral("Rappel automatique de la sauvegarde"), this);
    EdNbJours = Saisie("EdNbJours", this);
    auto* jours = new QHBoxLayout;
    jours->addWidget(new QLabel(QStringLiteral("Nombre de jours entre deux rappels "), this));
    jours->addWidget(EdNbJours);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxSvgAuto, CbxSvgAutoFerme, CbxSvgRappel})
        colonne->addWidget(w);
    colonne->addLayout(jours);

    CbxPU3Dec = Case("CbxPU3Dec", QStringLiteral("Prix unitaire sur 3 décimales pour les articles et prestations"), this);
    CbxPrefCli = Case("CbxPrefCli", QStringLiteral("Préfixer le code client"), this);
    EdPrefCodCli = Saisie("EdPrefCodCli", this);
    EdPrefCodCli->setPlaceholderText(QStringLiteral("CL"));
    // Forces the prefix to upper case as it is typed: "cl" becomes "CL". Qt emits textEdited for
    // user input only, so the setText inside does not trigger the handler again.
    connect(EdPrefCodCli, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdPrefCodCli->setText(t.toUpper());
    });
    colonne->addWidget(CbxPU3Dec);
    auto* prefixe = new QHBoxLayout;
    prefixe->addWidget(CbxPrefCli);
    prefixe->addWidget(EdPrefCodCli);
    colonne->addLayout(prefixe);
    colonne->addWidget(new QLabel(QStringLiteral("Nombre de caractères du code client"), this));
    // The order of the captions carries meaning: Suivant computes the length as 5 plus the button
    // id, so ids 0, 1 and 2 must stand for 5, 6 and 7 characters.
    RgPrefCli = Choix("RgPrefCli",
        {QStringLiteral("5 caractères (exemple avec préfixe : CL001 - sans préfixe 00001)"),
            QStringLiteral("6 caractères (exemple avec préfixe : CL0001 - sans préfixe 000001)"),
            QStringLiteral("7 caractères (exemple avec préfixe : CL00001 - sans préfixe 0000001)")},
        this);
    for (QAbstractButton* b : RgPrefCli->buttons())
        colonne->addWidget(b);
    DBAdvEdit4 = Saisie("DBAdvEdit4", this);
    auto* premier = new QHBoxLayout;
    premier->addWidget(new QLabel(QStringLiteral("Premier numéro client"), this));
    premier->addWidget(DBAdvEdit4);
    colonne->addLayout(premier);

    // Fills BtnPrec and BtnSuivant, which Reagir connects afterwards.
    colonne->addLayout(BoutonsEtape(BtnPrec, BtnSuivant));
    DefilerCorps(*this);

    // Flags of the general settings record, stored as "T" or "F" and compared in that form by
    // showEvent, Reagir and Suivant.
    const std::pair<QCheckBox*, const char*> cases[] = {
        {CbxAppMdp, "APP_MDP"},
        {CbxSvgAuto, "SVG_AUTO"},
        {CbxSvgAutoFerme, "SVG_AUTO_FERME"},
        {CbxSvgRappel, "SVG_AUTO_RAPPEL"},
        {CbxPU3Dec, "PARAM_GENE_APPLI_3_DEC"},
        {CbxPrefCli, "PREF_CLI"},
    };
    for (const auto& [c, col] : cases)
        gene_->Bind(c, QLatin1String(col));
    gene_->Bind(EdNbJours, QStringLiteral("SVG_AUTO_NB_JOURS"));
    gene_->Bind(EdPrefCodCli, QStringLiteral("PREF_CLI_VAL"));
    gene_->Bind(DBAdvEdit4, QStringLiteral("NUM_DEP_CLI"));
    // The size settings live in a separate record with its own binder. Code that needs both
    // records up to date has to call UpdateRecord on gene_ and on logo_.
    logo_->Bind(CbxForcerTailleLogo, QStringLiteral("FORCER_TAILLE"));
    logo_->Bind(EdLogoWidth, QStringLiteral("LOGO_WIDTH"));
    logo_->Bind(EdLogoHeight, QStringLiteral("LOGO_HEIGHT"));
}

// Reads the general settings record, not the widgets. Text still being typed is certain to be
// there only after gene_->UpdateRecord(), which is why Suivant calls that first.
QString TFrmParamEcran4::Valeur(const char* Colonne) const
{
    return md_.QrParamGene.FieldByName(QLatin1String(Colonne)).AsString();
}

// Puts the record into insert or edit mode before every write, so callers need not know which
// state it is in.
void TFrmParamEcran4::EcrireGene(const char* Colonne, const QVariant& V)
{
    TMdParamEcran::InsererOuEditer(md_.QrParamGene);
    md_.QrParamGene.FieldByName(QLatin1String(Colonne)).SetValue(V);
}

// Connects the rules between options. It uses clicked, which Qt emits for user clicks and not when
// code sets a box, so loading saved settings does not trigger the resets below.
void TFrmParamEcran4::Reagir()
{
    // The main backup box governs the two modes under it. Unticking it writes "F" to both, so
    // after ticking it again the number of days stays disabled until the reminder is chosen anew.
    connect(CbxSvgAuto, &QCheckBox::clicked, this, [this](bool coche) {
        CbxSvgAutoFerme->setEnabled(coche);
        CbxSvgRappel->setEnabled(coche);
        EdNbJours->setEnabled(coche && Valeur("SVG_AUTO_RAPPEL") == QLatin1String("T"));
        if (!coche) {
            EcrireGene("SVG_AUTO_FERME", QStringLiteral("F"));
            EcrireGene("SVG_AUTO_RAPPEL", QStringLiteral("F"));
        }
    });
    // Backup on closing and the periodic reminder exclude each other. Choosing this one turns the
    // reminder off and sets its interval to 0; unticking it leaves the reminder alone.
    connect(CbxSvgAutoFerme, &QCheckBox::clicked, this, [this](bool coche) {
        if (!coche)
            return;
        EcrireGene("SVG_AUTO_RAPPEL", QStringLiteral("F"));
        EcrireGene("SVG_AUTO_NB_JOURS", 0);
        EdNbJours->setEnabled(false);
    });
    // Other half of the exclusion. The interval can be edited only while the reminder is on.
    connect(CbxSvgRappel, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            EcrireGene("SVG_AUTO_FERME", QStringLiteral("F"));
        EdNbJours->setEnabled(coche);
    });
    // Only opens or closes the two edits; the password itself is checked and written in Suivant.
    connect(CbxAppMdp, &QCheckBox::clicked, this, [this](bool coche) {
        EdNewMdp->setEnabled(coche);
        EdConfMdp->setEnabled(coche);
    });
    // Every tick starts again from the prefix "CL", replacing what was there. Unticking empties
    // the column, so that Suivant counts only the digits of the first number in its length check.
    connect(CbxPrefCli, &QCheckBox::clicked, this, [this](bool coche) {
        EdPrefCodCli->setEnabled(coche);
        EcrireGene("PREF_CLI_VAL", coche ? QStringLiteral("CL") : QString(QStringLiteral("")));
    });
    // Ticking only unlocks the size edits and the apply button; the picture stays as it is until
    // "Appliquer format". Unticking goes back at once to the default bounds, 150 wide and 300
    // high.
    connect(CbxForcerTailleLogo, &QCheckBox::clicked, this, [this](bool coche) {
        EdLogoWidth->setEnabled(coche);
        EdLogoHeight->setEnabled(coche);
        BtnAppliquer->setEnabled(coche);
        if (coche)
            return;
        TSQuery& l = md_.QrParamTailleLogo;
        TMdParamEcran::InsererOuEditer(l);
        l.FieldByName(QStringLiteral("LOGO_WIDTH")).SetAsInteger(150);
        l.FieldByName(QStringLiteral("LOGO_HEIGHT")).SetAsInteger(300);
        // The path of the original picture is kept in the record so that a new size starts from
        // the full image and not from an already reduced logo. With no path, or no file behind it,
        // only the bounds are reset.
        const QString source = l.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).AsString();
        if (!source.isEmpty() && SourceLogoDisponible(source))
            RemplacerLogo(source, 150, 300);
    });
    connect(BtnInsererLogo, &QPushButton::clicked, this, &TFrmParamEcran4::InsererLogo);
    connect(BtnAppliquer, &QPushButton::clicked, this, &TFrmParamEcran4::AppliquerFormat);
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamEcran4::Suivant);
    // Both binders must flush before going back, but the checks of Suivant do not run, no password
    // hash is written and nothing is saved through Enregistrer.
    connect(BtnPrec, &QPushButton::clicked, this, [this] {
        if (gene_->UpdateRecord() && logo_->UpdateRecord())
            Terminer(TSortieAssistant::Precedent);
    });
}

// Recomputes from the records which widgets are usable, because the click handlers do not run when
// settings are loaded.
void TFrmParamEcran4::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    // Forgets the exit taken on an earlier visit to this step.
    Navigation = TSortieAssistant::Aucune;
    for (QWidget* b : std::initializer_list<QWidget*>{BtnSuivant, BtnInsererLogo, BtnAppliquer})
        ColorerAvancer(b);
    ColorerAutre(BtnPrec);
    const bool svg = Valeur("SVG_AUTO") == QLatin1String("T");
    CbxSvgAutoFerme->setEnabled(svg);
    CbxSvgRappel->setEnabled(svg);
    // Two conditions: the interval needs automatic backup and the reminder both on, the same rule
    // that the click handlers apply.
    EdNbJours->setEnabled(svg && Valeur("SVG_AUTO_RAPPEL") == QLatin1String("T"));
    const bool forcer = md_.QrParamTailleLogo.FieldByName(QStringLiteral("FORCER_TAILLE")).AsString() == QLatin1String("T");
    for (QWidget* w : std::initializer_list<QWidget*>{EdLogoWidth, EdLogoHeight, BtnAppliquer})
        w->setEnabled(forcer);
    const bool mdp = Valeur("APP_MDP") == QLatin1String("T");
    EdNewMdp->setEnabled(mdp);
    EdConfMdp->setEnabled(mdp);
    EdPrefCodCli->setEnabled(Valeur("PREF_CLI") == QLatin1String("T"));
}

// Common path for inserting a picture, applying a format and returning to the default size; the
// file is rewritten first and the preview is then reloaded from it.
void TFrmParamEcran4::RemplacerLogo(const QString& Source, int Largeur, int Hauteur)
{
    ::RemplacerLogo(Source, FichierLogoEntreprise(), Largeur, Hauteur);
    // If no logo file exists after the call, the label keeps its previous content. Otherwise the
    // picture is scaled to fit 200 x 150 with its proportions: a 150 x 300 file is shown at 75 x
    // 150.
    if (QFile::exists(FichierLogoEntreprise()))
        AdvPicture->setPixmap(QPixmap(FichierLogoEntreprise()).scaled(AdvPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    AdvPicture->show();
}

// Remembers the chosen path before resizing, since "Appliquer format" and the return to default
// size both start from that column. An empty path from the picker changes nothing.
void TFrmParamEcran4::InsererLogo()
{
    const QString source = ChoisirImageLogo(this);
    if (source.isEmpty())
        return;
    TSQuery& l = md_.QrParamTailleLogo;
    TMdParamEcran::InsererOuEditer(l);
    l.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).SetAsString(source);
    // The recorded bounds count only while the size is forced; otherwise 150 x 300 applies, the
    // same pair that unticking the box restores.
    const bool forcer = CbxForcerTailleLogo->isChecked();
    RemplacerLogo(source, forcer ? l.FieldByName(QStringLiteral("LOGO_WIDTH")).AsInteger() : 150,
        forcer ? l.FieldByName(QStringLiteral("LOGO_HEIGHT")).AsInteger() : 300);
}

void TFrmParamEcran4::AppliquerFormat()
{
    // The bounds are read from the record just below, so what the user has typed must get there
    // first; a failed flush leaves the logo untouched.
    if (!logo_->UpdateRecord())
        return;
    const TSQuery& l = md_.QrParamTailleLogo;
    const QString source = l.FieldByName(QStringLiteral("CHEMIN_LOGO_ORIGINE")).AsString();
    // Without a usable source picture the current logo stays as it is, and no message is raised
    // here.
    if (!SourceLogoDisponible(source))
        return;
    const bool forcer = CbxForcerTailleLogo->isChecked();
    RemplacerLogo(source, forcer ? l.FieldByName(QStringLiteral("LOGO_WIDTH")).AsInteger() : 150,
        forcer ? l.FieldByName(QStringLiteral("LOGO_HEIGHT")).AsInteger() : 300);
}

// The first rule that fails hands its widget to Refuser and ends the method. Values already
// written by then, such as PREF_CLI_NB, stay in the record and are replaced on the next attempt.
void TFrmParamEcran4::Suivant()
{
    // Flushes both records before any check, since Valeur reads columns and not widgets.
    if (!gene_->UpdateRecord() || !logo_->UpdateRecord())
        return;
    TSQuery& g = md_.QrParamGene;
    if (Valeur("PREF_CLI") == QLatin1String("T") && Valeur("PREF_CLI_VAL").trimmed().isEmpty())
        return Refuser(EdPrefCodCli,
            QStringLiteral("Si vous cochez la case \"Préfixer le code client\", vous devez saisir un préfixe, veuillez vérifier "
                           "votre saisie"));
    // checkedId returns -1 when no button is selected; without this test the length below would
    // become 4.
    const int choix = RgPrefCli->checkedId();
    if (choix < 0)
        return Refuser(RgPrefCli->button(0), QStringLiteral("Vous devez renseigner le nombre de caractères pour le code client"));
    EcrireGene("PREF_CLI_NB", 5 + choix);
    // Length of the first customer code without padding: prefix plus digits. "CL" with first
    // number 1000 gives 2 + 4 = 6, so 5 characters are refused and 6 accepted. Only the first
    // number is tested, not the later ones.
    const int longueur = int(Valeur("PREF_CLI_VAL").size() + QString::number(g.FieldByName(QStringLiteral("NUM_DEP_CLI")).AsInteger()).size());
    if (g.FieldByName(QStringLiteral("PREF_CLI_NB")).AsInteger() < longueur)
        return Refuser(RgPrefCli->button(choix),
            QStringLiteral("Les formats sélectionnés sont incorrects pour le préfixe client sont incorrects, veuillez vérifier votre saisie"));
    // Automatic backup needs one of its two modes; with neither, nothing would say when to run it.
    if (Valeur("SVG_AUTO") == QLatin1String("T") && Valeur("SVG_AUTO_RAPPEL") != QLatin1String("T") && Valeur("SVG_AUTO_FERME") != QLatin1String("T"))
        return Refuser(CbxSvgAutoFerme,
            QStringLiteral("Si vous cochez la case \"Sauvegarde automatique des données\", vous devez cochez soit la case \"A chaque fermeture de "
                           "l'application\" ou \"Rappel automatique de la sauvegarde\", veuillez corriger votre saisie."));
    // The interval matters only while the reminder is on, so an unused value cannot block the
    // step.
    if (Valeur("SVG_AUTO_RAPPEL") == QLatin1String("T") && Valeur("SVG_AUTO") == QLatin1String("T")
        && ErreurChampNumNonRenseigne(g.FieldByName(QStringLiteral("SVG_AUTO_NB_JOURS"))))
        return Refuser(EdNbJours);
    // The order gives the most precise message: missing, shorter than 6 characters, confirmation
    // missing, then mismatch. Five characters are thus refused before the confirmation is looked
    // at. With the box off, PWD is not touched.
    if (CbxAppMdp->isChecked()) {
        const QString nouveau = EdNewMdp->text();
        if (nouveau.isEmpty())
            return Refuser(EdNewMdp, QStringLiteral("La saisie du nouveau mot de passe est obligatoire"));
        if (nouveau.size() < 6)
            return Refuser(EdNewMdp, QStringLiteral("Le mot de passe doit faire au minimum 6 caractères, veuillez vérifier votre saisie"));
        if (EdConfMdp->text().isEmpty())
            return Refuser(EdConfMdp, QStringLiteral("La saisie de la confirmation du mot de passe est obligatoire"));
        if (EdConfMdp->text() != nouveau)
            return Refuser(
                EdConfMdp, QStringLiteral("Les deux mots de passe (nouveau et confirmation) ne sont pas identiques, veuillez vérifier votre saisie"));
        // Only the hash goes into the record, and only after both entries have matched; the clear
        // text stays in the edits.
        EcrireGene("PWD", HashToString(HashStr(nouveau)));
    }
    // A failed save keeps the user here to try again: nothing was written.
    if (md_.Enregistrer(PeriodeCalcul))
        Terminer(TSortieAssistant::Suivant);
}
