/*
 * Shows the wizard step for a personal-services business and keeps its answers in the services
 * record of the module. Construire creates the widgets, binds most of them to columns through
 * binder_ and connects the click handlers; showEvent then loads what the binder does not handle:
 * the enabled states, the two dates and the client secret. Suivant flushes the edits into the
 * record, checks them there and leaves the step only when every rule holds. The secret follows its
 * own path: read in clear on show, compared and written by EcrireSecret, wiped from the edit on
 * hide.
 */
#include "FParamEcran2.h"

#include "DateLiee.h"
#include "FieldBinder.h"
#include "MParamEcran.h"
#include "ReglesEntreprise.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tail shared by the two "mandatory" messages in Suivant. It starts with a space because it is
// glued straight after "La saisie de votre client-id" or "La saisie de votre client-secret".
const QString CaseUrssaf = QStringLiteral(" (fourni par l'URSSAF) est obligatoire si vous cochez la case \"Identifiants de connexion au service "
                                          "URSSAF de l'avance immédiate de crédit d'impôt");

} // namespace

TFrmParamEcran2::TFrmParamEcran2(TMdParamEcran& Module, QWidget* parent)
    : TFenetreAssistant(QStringLiteral("FrmParamEcran2"), QStringLiteral("Paramétrage de l'application [ETAPE N°3 - Services à la Personne]"), parent)
    , md_(Module)
    , binder_(new TFieldBinder(&Module.DsServPers, this))
{
    // Construire uses both md_ and binder_, so it can run only once the initialisers have set
    // them.
    Construire();
}

// Runs once, from the constructor. The order inside matters: widgets first, then the layouts, then
// the bindings and connections, which dereference the pointers filled in above.
void TFrmParamEcran2::Construire()
{
    auto* grille = new QGridLayout;
    CbxSPAgrSimple = Case("CbxSPAgrSimple", QStringLiteral("Déclaration"), this);
    Label42 = Libelle("Label42", QStringLiteral("N° de déclaration"), this);
    EdNumAgrSimple = Saisie("EdNumAgrSimple", this);
    Label43 = Libelle("Label43", QStringLiteral("Date d'obtention"), this);
    EdSPDateSimple = new TDateLiee(md_.DsServPers, QStringLiteral("SP_DATE_AGR_SIMPLE"), this);
    EdSPDateSimple->setObjectName(QStringLiteral("EdSPDateSimple"));
    CbxSPAgrQualite = Case("CbxSPAgrQualite", QStringLiteral("Agrément"), this);
    Label1 = Libelle("Label1", QStringLiteral("N° d'agrément"), this);
    EdNumAgrQualite = Saisie("EdNumAgrQualite", this);
    Label2 = Libelle("Label2", QStringLiteral("Date d'obtention"), this);
    EdSPDateQualite = new TDateLiee(md_.DsServPers, QStringLiteral("SP_DATE_AGR_QUALITE"), this);
    EdSPDateQualite->setObjectName(QStringLiteral("EdSPDateQualite"));
    // Each row of the table is one grid row and each index its column, so the declaration and the
    // approval line up. The const_cast is needed because the array holds const pointers while
    // addWidget takes a mutable widget.
    const QWidget* lignes[2][5]
        = {{CbxSPAgrSimple, Label42, EdNumAgrSimple, Label43, EdSPDateSimple}, {CbxSPAgrQualite, Label1, EdNumAgrQualite, Label2, EdSPDateQualite}};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 5; ++c)
            grille->addWidget(const_cast<QWidget*>(lignes[l][c]), l, c);

    CbxConnexionUrssaf
        = Case("CbxConnexionUrssaf", QStringLiteral("Identifiants de connexion au service URSSAF pour l'avance au crédit d'impôt immédiat"), this);
    LblClientID = Libelle("LblClientID", QStringLiteral("client-id"), this);
    EdClientID = Saisie("EdClientID", this);
    LblClientSecret = Libelle("LblClientSecret", QStringLiteral("client-secret"), this);
    EdClientSecret = Saisie("EdClientSecret", this);
    EdClientSecret->setEchoMode(QLineEdit::Password);
    CbxSPFacturationMensuelle = Case("CbxSPFacturationMensuelle", QStringLiteral("Facturation mensuelle de vos clients particuliers"), this);
    CbxCooperative = Case("CbxCooperative", QStringLiteral("Je suis une Coopérative de Services à la Personne"), this);
    CbxAssociationSAP = Case("CbxAssociationSAP", QStringLiteral("Je suis une association de Services à la Personne"), this);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(grille);
    colonne->addWidget(CbxConnexionUrssaf);
    auto* identifiants = new QGridLayout;
    identifiants->addWidget(LblClientID, 0, 0);
    identifiants->addWidget(EdClientID, 0, 1);
    identifiants->addWidget(LblClientSecret, 1, 0);
    identifiants->addWidget(EdClientSecret, 1, 1);
    colonne->addLayout(identifiants);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxSPFacturationMensuelle, CbxCooperative, CbxAssociationSAP})
        colonne->addWidget(w);
    // BtnPrec and BtnSuivant get their value in this class only through this call, so it has to
    // come before they are connected below.
    colonne->addLayout(BoutonsEtape(BtnPrec, BtnSuivant));

    // Each of these columns holds "T" or "F"; the comparisons in showEvent and Suivant rely on
    // that spelling.
    const std::pair<QCheckBox*, const char*> cases[] = {
        {CbxSPAgrSimple, "SP_AGR_SIMPLE"},
        {CbxSPAgrQualite, "SP_AGR_QUALITE"},
        {CbxConnexionUrssaf, "SP_CONNEXION_URSSAF"},
        {CbxSPFacturationMensuelle, "SP_FACTURATION_MENS"},
        {CbxCooperative, "SP_COOPERATIVE_SAP"},
        {CbxAssociationSAP, "SP_ASSOCIATION_SAP"},
    };
    for (const auto& [c, col] : cases)
        binder_->Bind(c, QLatin1String(col));
    binder_->Bind(EdNumAgrSimple, QStringLiteral("SP_NUM_AGR_SIMPLE"));
    binder_->Bind(EdNumAgrQualite, QStringLiteral("SP_NUM_AGR_QUALITE"));
    // CLIENT_SECRET is left out of the bindings on purpose: its stored value must go through
    // SecretClair and EcrireSecretClair, and a plain binding would bypass both.
    binder_->Bind(EdClientID, QStringLiteral("CLIENT_ID"));

    // Writes one column directly, calling InsererOuEditer first so that the dataset accepts the
    // change. The handlers below capture this lambda by value because the local disappears when
    // Construire returns; the copy carries nothing but the window pointer.
    const auto ecrire = [this](const char* colonneEcrite, const QVariant& valeur) {
        TMdParamEcran::InsererOuEditer(md_.QrServPers);
        md_.QrServPers.FieldByName(QLatin1String(colonneEcrite)).SetValue(valeur);
    };
    // The handlers listen to clicked and not to toggled: Qt does not emit clicked when code sets
    // the box, so loading a record with the box off cannot erase its columns.
    connect(CbxConnexionUrssaf, &QCheckBox::clicked, this, [this, ecrire](bool coche) {
        ActiverConnexion(coche);
        if (!coche) {
            ecrire("CLIENT_ID", QString(QStringLiteral("")));
            ecrire("CLIENT_SECRET", QString(QStringLiteral("")));
            // The secret edit is not bound, so it has to be emptied by hand. Text left in it would
            // differ from the emptied column, and EcrireSecret would store it again when the
            // window hides.
            EdClientSecret->clear();
        }
    });
    // Unticking drops the number and the date along with the flag, so no hidden leftover stays in
    // the record of an activity that is no longer declared.
    connect(CbxSPAgrSimple, &QCheckBox::clicked, this, [this, ecrire](bool coche) {
        ActiverDeclaration(coche);
        if (!coche) {
            ecrire("SP_NUM_AGR_SIMPLE", QString(QStringLiteral("")));
            ecrire("SP_DATE_AGR_SIMPLE", QVariant());
            // The date edits are not attached to binder_; without this call the old date would
            // stay on screen after the column is cleared.
            EdSPDateSimple->Afficher();
        }
    });
    // Same rule as for the declaration, applied to the approval number and its date.
    connect(CbxSPAgrQualite, &QCheckBox::clicked, this, [this, ecrire](bool coche) {
        ActiverAgrement(coche);
        if (!coche) {
            ecrire("SP_NUM_AGR_QUALITE", QString(QStringLiteral("")));
            ecrire("SP_DATE_AGR_QUALITE", QVariant());
            EdSPDateQualite->Afficher();
        }
    });
    // Cooperative and association exclude each other. Ticking one writes "F" in the other's
    // column, while unticking writes nothing, so having neither is allowed.
    connect(CbxCooperative, &QCheckBox::clicked, this, [ecrire](bool coche) {
        if (coche)
            ecrire("SP_ASSOCIATION_SAP", QStringLiteral("F"));
    });
    connect(CbxAssociationSAP, &QCheckBox::clicked, this, [ecrire](bool coche) {
        if (coche)
            ecrire("SP_COOPERATIVE_SAP", QStringLiteral("F"));
    });
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamEcran2::Suivant);
    // Going back flushes the bound edits but runs none of the mandatory checks of Suivant, so the
    // user can leave a half-filled step. A failed flush keeps the window open.
    connect(BtnPrec, &QPushButton::clicked, this, [this] {
        if (binder_->UpdateRecord())
            Terminer(TSortieAssistant::Precedent);
    });
}

// Called on a click and on every show, so that the four widgets follow the flag. The star added to
// the captions marks exactly the fields that Suivant demands while the box is ticked.
void TFrmParamEcran2::ActiverConnexion(bool Coche)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdClientID, EdClientSecret, LblClientID, LblClientSecret})
        w->setEnabled(Coche);
    LblClientID->setText(Coche ? QStringLiteral("client-id *") : QStringLiteral("client-id"));
    LblClientSecret->setText(Coche ? QStringLiteral("client-secret *") : QStringLiteral("client-secret"));
}

// Keeps the declaration number and date in step with their box; both captions take the star
// because Suivant requires both.
void TFrmParamEcran2::ActiverDeclaration(bool Coche)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdNumAgrSimple, EdSPDateSimple})
        w->setEnabled(Coche);
    Label42->setText(Coche ? QStringLiteral("N° de déclaration *") : QStringLiteral("N° de déclaration"));
    Label43->setText(Coche ? QStringLiteral("Date d'obtention *") : QStringLiteral("Date d'obtention"));
}

// Counterpart of ActiverDeclaration for the approval.
void TFrmParamEcran2::ActiverAgrement(bool Coche)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdNumAgrQualite, EdSPDateQualite})
        w->setEnabled(Coche);
    Label1->setText(Coche ? QStringLiteral("N° d'agrément *") : QStringLiteral("N° d'agrément"));
    Label2->setText(Coche ? QStringLiteral("Date d'obtention *") : QStringLiteral("Date d'obtention"));
}

// Brings the window in line with the record each time it appears, since the user can come back to
// this step from a neighbouring one.
void TFrmParamEcran2::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    // Clears the exit chosen on an earlier visit; otherwise the old direction would still be set
    // while the step is open again.
    Navigation = TSortieAssistant::Aucune;
    ColorerAvancer(BtnSuivant);
    ColorerAutre(BtnPrec);
    // Reads the flag from the record and not from the checkbox, so the result does not depend on
    // when the binder refreshes the widgets.
    const auto vrai = [this](const char* c) { return md_.QrServPers.FieldByName(QLatin1String(c)).AsString() == QLatin1String("T"); };
    // No clicked signal accompanies the loading of a record, so the enabled states and the stars
    // must be set here explicitly.
    ActiverConnexion(vrai("SP_CONNEXION_URSSAF"));
    ActiverDeclaration(vrai("SP_AGR_SIMPLE"));
    ActiverAgrement(vrai("SP_AGR_QUALITE"));
    EdSPDateSimple->Afficher();
    EdSPDateQualite->Afficher();
    // The clear secret lives in the masked edit only while this step is shown.
    EdClientSecret->setText(SecretClair(md_.QrServPers.FieldByName(QStringLiteral("CLIENT_SECRET"))));
}

void TFrmParamEcran2::hideEvent(QHideEvent* event)
{
    // The secret must be stored before the edit is cleared. In the reverse order EcrireSecret
    // would compare an empty text with the column and overwrite a good secret.
    EcrireSecret();
    EdClientSecret->clear();
    TFenetreAssistant::hideEvent(event);
}

// Stores the typed secret only when it differs from the stored one. Suivant calls it before
// leaving and hideEvent calls it on every way out, including "Précédent".
void TFrmParamEcran2::EcrireSecret()
{
    TField& secret = md_.QrServPers.FieldByName(QStringLiteral("CLIENT_SECRET"));
    // The comparison is made on the clear texts. When they match, the dataset is not put into edit
    // mode, so simply opening and leaving the step changes nothing.
    if (SecretClair(secret) == EdClientSecret->text())
        return;
    TMdParamEcran::InsererOuEditer(md_.QrServPers);
    EcrireSecretClair(secret, EdClientSecret->text());
}

// Checks run in a fixed order and the first failure ends the method with the focus target and
// message given to Refuser: URSSAF credentials, then declaration, then approval. A section whose
// box is off is skipped.
void TFrmParamEcran2::Suivant()
{
    // Everything typed must reach the record before the checks, because they read the record. The
    // || stops at the first flush that fails, and the step stays open.
    if (!binder_->UpdateRecord() || !EdSPDateSimple->Ecrire() || !EdSPDateQualite->Ecrire())
        return;
    TSQuery& s = md_.QrServPers;
    const auto texte = [&s](const char* c) { return s.FieldByName(QLatin1String(c)).AsString(); };
    const auto dateVide = [&s](const char* c) { return !s.FieldByName(QLatin1String(c)).AsDateTime().isValid(); };
    if (texte("SP_CONNEXION_URSSAF") == QLatin1String("T")) {
        const QString id = texte("CLIENT_ID");
        // The secret is taken from the edit, unlike the identifier, because it is not bound and
        // has not been written to the record yet.
        const QString secret = EdClientSecret->text();
        const QString longueur
            = QStringLiteral("Le nombre de caractère du %1 saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie");
        // The blank test comes before the length test so that an empty entry gets the "mandatory"
        // message. Trimming serves this test only: 36 characters followed by one space count as 37
        // and are refused by the next test.
        if (id.trimmed().isEmpty())
            return Refuser(EdClientID, QStringLiteral("La saisie de votre client-id") + CaseUrssaf);
        if (id.size() != 36)
            return Refuser(EdClientID, longueur.arg(QStringLiteral("client-id")));
        if (secret.trimmed().isEmpty())
            return Refuser(EdClientSecret, QStringLiteral("La saisie de votre client-secret") + CaseUrssaf);
        if (secret.size() != 36)
            return Refuser(EdClientSecret, longueur.arg(QStringLiteral("client-secret")));
    }
    // The number and the date are both required, but only while the box is ticked.
    if (texte("SP_AGR_SIMPLE") == QLatin1String("T")) {
        if (texte("SP_NUM_AGR_SIMPLE").trimmed().isEmpty())
            return Refuser(EdNumAgrSimple, QStringLiteral("Le numéro de déclaration est obligatoire si vous cochez la case \"Déclaration\""));
        if (dateVide("SP_DATE_AGR_SIMPLE"))
            return Refuser(
                EdSPDateSimple, QStringLiteral("Le date d'obtention de la déclaration est obligatoire si vous cochez la case \"Déclaration\""));
    }
    if (texte("SP_AGR_QUALITE") == QLatin1String("T")) {
        if (texte("SP_NUM_AGR_QUALITE").trimmed().isEmpty())
            return Refuser(EdNumAgrQualite, QStringLiteral("Le numéro d'agrément est obligatoire si vous cochez la case \"Agrément\""));
        if (dateVide("SP_DATE_AGR_QUALITE"))
            return Refuser(EdSPDateQualite, QStringLiteral("Le date d'obtention de l'agrément est obligatoire si vous cochez la case \"Agrément\""));
    }
    // Reached only when every check has passed. The later call from hideEvent then finds equal
    // texts and does nothing.
    EcrireSecret();
    // Puts the QrPrefixe dataset into insert or edit mode before the step ends; no column of it is
    // written here.
    TMdParamEcran::InsererOuEditer(md_.QrPrefixe);
    Terminer(TSortieAssistant::Suivant);
}
