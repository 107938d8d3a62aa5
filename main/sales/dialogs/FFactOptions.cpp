/*
 * Edits the fees and the cash discount of the current document directly on its options row. The
 * constructor binds the controls to the fields and registers the dialog as the module's view, then
 * showing it runs Preparer, which aligns the VAT codes with the document before ActiverControles
 * decides what may change. Valider checks the row, posts it and passes the result to the module,
 * while the other endings go through Fermer, which cancels the edit. Valider and Fermer set
 * fermeture_ before closing, so that reject() does not ask again.
 */
#include "FFactOptions.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace donnees;

namespace {

// The code Preparer writes for fees without VAT. It is a real value and not an empty one, so it
// satisfies the check for a missing code in Valider.
const QString sansTVA = QStringLiteral("00");

TMdFactures& md()
{
    return *MdFactures;
}

// Works on whichever options row is current, so the row must not change while the dialog is open.
TField& option(const char* Nom)
{
    return Champ(MdFactures->TblFactOpt, Nom);
}

bool EnteteCoche(const char* Nom)
{
    return Champ(MdFactures->TblFactures, Nom).AsString() == oui;
}

bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

// The activities whose documents bear neither shipping nor file fees.
bool ActiviteSansFrais()
{
    // An activity listed here switches off both groups of fee controls, whatever the parameters
    // say: with 20 they are off, with 21 the parameters decide. The discount rate does not depend
    // on this list.
    static constexpr int codes[] = {0, 5, 10, 15, 20, 30, 45, 55};
    return std::find(std::begin(codes), std::end(codes), Entreprise->WActivite()) != std::end(codes);
}

// VAT on the fees is fixed: a reverse-charge or disbursement document bears none.
bool SansTVAFrais()
{
    return EnteteCoche("AUTO_LIQUIDATION") || EnteteCoche("DF_DEBOURS");
}

// Callers put no return after this: Abort has to end the command, otherwise Valider would go on to
// post the row it has just refused. The focus moves once the message has been closed, so the user
// lands on the control to correct.
void Refuser(const QString& Message, QWidget* Controle)
{
    MessageDlgErreur(Message);
    FocusControle(Controle);
    Abort();
}

} // namespace

TFrmFactOptions::TFrmFactOptions(QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
{
    setObjectName(QStringLiteral("FrmFactOptions"));
    setWindowTitle(QStringLiteral("Options factures"));
    TMdFactures& m = md();
    options_ = new TFieldBinder(&m.DsFactOpt, this);
    // Closing first makes the query run again, so the two VAT lists offer the codes as they stand
    // now and not rows read earlier.
    m.QrTVA.Close();
    m.QrTVA.Open();
    dsTVA_.SetDataSet(&m.QrTVA);

    // Each control gets both a name and a field: the name is how the module addresses it through
    // Activer, and the field is where its value is kept.
    const auto montant = [this](const char* Nom, const char* ChampLie, const QString& Bulle) {
        auto* edit = Nomme<QLineEdit>(this, Nom);
        edit->setToolTip(Bulle);
        edit->setAlignment(Qt::AlignRight);
        options_->Bind(edit, QString::fromLatin1(ChampLie));
        return edit;
    };
    // Two sources meet in this list. The rows offered come from dsTVA_, with DF_TVA_LIB shown and
    // DF_TYPE_TVA as the key, and the key chosen goes into the given field of the options row.
    const auto codeTVA = [this, &m](const char* Nom, const char* ChampLie) {
        auto* combo = Nomme<TSDBLookupComboBox>(this, Nom);
        combo->setToolTip(QStringLiteral("Sélectionner le code TVA à appliquer"));
        combo->SetListSource(&dsTVA_);
        combo->SetKeyField(QStringLiteral("DF_TYPE_TVA"));
        combo->SetListField(QStringLiteral("DF_TVA_LIB"));
        combo->SetDataSource(&m.DsFactOpt);
        combo->SetDataField(QString::fromLatin1(ChampLie));
        return combo;
    };
    const auto case_ = [this](const char* Nom, const char* ChampLie, const QString& Libelle, const QString& Bulle) {
        auto* c = Nomme<QCheckBox>(this, Nom);
        c->setText(Libelle);
        c->setToolTip(Bulle);
        options_->Bind(c, QString::fromLatin1(ChampLie));
        return c;
    };
    const auto libelle = [this](const char* Nom, const QString& Texte = {}) {
        auto* l = Nomme<QLabel>(this, Nom);
        l->setText(Texte);
        return l;
    };

    EdFDP = montant("EdFDP", "DF_FRAIS_PORT", QStringLiteral("Saisir le montant des frais de port associé à cette facturation"));
    EdTVAPort = codeTVA("EdTVAPort", "DF_TYPE_TVA_PORT");
    CbxFDP = case_("CbxFDP", "REM_FDP", QStringLiteral("Inclure les frais de port dans la remise globale"),
        QStringLiteral("En cochant cette case, les frais de port ne seront pas inclus dans la remise globale pour votre client"));
    EdFraisDossier
        = montant("EdFraisDossier", "DF_FRAIS_DOSSIER", QStringLiteral("Saisir le montant des frais de dossier appliqué à cette facturation"));
    EdFraisDossier->setMaxLength(10);
    EdTVADossier = codeTVA("EdTVADossier", "DF_TYPE_TVA_DOSSIER");
    CbxFDD = case_("CbxFDD", "REM_FDD", QStringLiteral("Inclure les frais de dossier dans la remise globale"),
        QStringLiteral("En cochant cette case, les frais de dossier ne seront pas inclus dans la remise globale pour votre client"));
    EdEscompte = montant("EdEscompte", "DF_ESCOMPTE", QStringLiteral("Saisir le taux d'escompte"));
    EdEscompte->setMaxLength(6);
    LblMntEscompte = Nomme<TSDBText>(this, "LblMntEscompte");
    LblMntEscompte->SetDataSource(&m.DsFactOpt);
    LblMntEscompte->SetDataField(QStringLiteral("DF_MNT_ESC"));
    LblDeviseFDP = libelle("LblDeviseFDP");
    LblDeviseFDD = libelle("LblDeviseFDD");
    LblDeviseEscompte = libelle("LblDeviseEscompte");
    LblTotal = libelle("LblTotal");
    LblTotalTTC = libelle("LblTotalTTC");
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    auto* grille = new QGridLayout;
    int rang = 0;
    // Each fee takes two grid rows, the amount and its VAT on the first and the discount box under
    // them. rang is shared by reference: shipping fills rows 0 and 1, file fees rows 2 and 3, and
    // the discount rate below lands on row 4.
    const auto frais = [&](const QString& Libelle, QLineEdit* Montant, QLabel* Devise, const QString& LibelleTVA, QWidget* TVA, QCheckBox* Remise) {
        grille->addWidget(new QLabel(Libelle, this), rang, 0);
        grille->addWidget(Montant, rang, 1);
        grille->addWidget(Devise, rang, 2);
        grille->addWidget(new QLabel(LibelleTVA, this), rang, 3);
        grille->addWidget(TVA, rang, 4);
        grille->addWidget(Remise, ++rang, 1, 1, 4);
        ++rang;
    };
    frais(QStringLiteral("Frais de port"), EdFDP, LblDeviseFDP, QStringLiteral("TVA sur port"), EdTVAPort, CbxFDP);
    frais(QStringLiteral("Frais de dossier"), EdFraisDossier, LblDeviseFDD, QStringLiteral("TVA sur frais de dossier"), EdTVADossier, CbxFDD);
    grille->addWidget(new QLabel(QStringLiteral("Escompte"), this), rang, 0);
    grille->addWidget(EdEscompte, rang, 1);
    auto* soit = new QHBoxLayout;
    soit->addWidget(new QLabel(QStringLiteral("% soit :"), this));
    soit->addWidget(LblMntEscompte);
    soit->addWidget(LblDeviseEscompte);
    soit->addStretch();
    grille->addLayout(soit, rang, 2, 1, 3);
    auto* totaux = new QHBoxLayout;
    totaux->addStretch();
    totaux->addWidget(new QLabel(QStringLiteral("Total HT"), this));
    totaux->addWidget(LblTotal);
    totaux->addWidget(new QLabel(QStringLiteral("Total TTC"), this));
    totaux->addWidget(LblTotalTTC);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(grille);
    colonne->addLayout(totaux);
    colonne->addLayout(boutons);

    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Valider(); }, md().TblFactOpt); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Annuler(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Fermer(); }); });
    // Registered only once the controls exist, because from here on the module may drive them by
    // name.
    m.VueOptions = this;
    ActiverControles();
}

TFrmFactOptions::~TFrmFactOptions()
{
    // The module may already be gone, and another dialog may have registered since; clearing the
    // pointer without this test would cut off that newer view.
    if (MdFactures && MdFactures->VueOptions == this)
        MdFactures->VueOptions = nullptr;
}

void TFrmFactOptions::Activer(const QString& Controle, bool Actif)
{
    // The module may ask for these two buttons at any time, so the refusal sits here and not only
    // in ActiverControles. Requests for other controls pass unchanged.
    if (md().ModeVisualisation && (Controle == QLatin1String("BtnEnregistrer") || Controle == QLatin1String("BtnAnnuler")))
        Actif = false;
    TVueParNoms::Activer(Controle, Actif);
}

void TFrmFactOptions::ActiverControles()
{
    TMdFactures& m = md();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // A fee group opens when the document can be edited, the activity has fees and the parameter
    // for that fee is on. With WAppFraisPort on and WFraisDossier off, the shipping controls open
    // and the file fee controls stay shut.
    const bool saisie = !m.ModeVisualisation && !ActiviteSansFrais();
    const bool port = saisie && ParamGeneraux->WAppFraisPort();
    const bool dossier = saisie && ParamGeneraux->WFraisDossier();
    for (QWidget* w : std::initializer_list<QWidget*>{EdFDP, EdTVAPort, CbxFDP})
        w->setEnabled(port);
    for (QWidget* w : std::initializer_list<QWidget*>{EdFraisDossier, EdTVADossier, CbxFDD})
        w->setEnabled(dossier);
    // Has to follow the two loops, which would switch the lists on again. The amounts stay open,
    // since a fee without VAT is still a fee.
    if (SansTVAFrais() || !m.AssujettiALaDate()) {
        EdTVAPort->setEnabled(false);
        EdTVADossier->setEnabled(false);
    }
    EdEscompte->setEnabled(!m.ModeVisualisation && ParamGeneraux->WEscompte());
    LblTotal->setText(FormatFloat(QStringLiteral("### ##0.00"), m.FraisHT()));
    LblTotalTTC->setText(FormatFloat(QStringLiteral("### ##0.00"), m.FraisTTC()));
    if (m.ModeVisualisation) {
        BtnEnregistrer->setEnabled(false);
        BtnAnnuler->setEnabled(false);
    } else {
        TMdBaseFactDev::MajBoutonsSaisie(&m.DsFactOpt, BtnEnregistrer, BtnAnnuler);
    }
}

void TFrmFactOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecuterCommande([this] { Preparer(); });
}

void TFrmFactOptions::Preparer()
{
    TMdFactures& m = md();
    // Without VAT on the fees both codes are the one without VAT.
    if (!m.AssujettiALaDate() || SansTVAFrais())
        for (const char* nom : {"DF_TYPE_TVA_PORT", "DF_TYPE_TVA_DOSSIER"})
            if (option(nom).AsString() != sansTVA) {
                MettreEnEdition(m.TblFactOpt);
                option(nom).SetAsString(sansTVA);
            }
    // Either flag is enough for amounts with tax included, and the three labels then read "€ TTC".
    const QString devise = EnteteCoche("FACTURER_TTC") || EnteteCoche("DF_DEBOURS") ? QStringLiteral("€ TTC") : QStringLiteral("€ HT");
    for (QLabel* l : {LblDeviseFDP, LblDeviseFDD, LblDeviseEscompte})
        l->setText(devise);
    // Comes last, as putting the row in edit above can change which buttons should be available.
    ActiverControles();
}

void TFrmFactOptions::Valider()
{
    TMdFactures& m = md();
    TSQuery& options = m.TblFactOpt;
    // In a closed financial year nothing is posted: Fermer cancels the pending edit and closes the
    // window.
    if (ExerciceCourantCloture) {
        MessageDlgErreur(QStringLiteral("Opération interdite sur un exercice clôturé"));
        Fermer();
        return;
    }
    // What is still being typed goes through its field's rules first.
    if (!options_->UpdateRecord())
        Abort();
    // The limit itself is allowed: 100 passes and 100.01 is refused.
    if (option("DF_ESCOMPTE").AsFloat() > 100)
        Refuser(QStringLiteral("<B>Le taux de l'escompte</B> ne peut être supérieur à 100,00%"), EdEscompte);
    // A VAT code is required only for a fee that is in use and above zero. A file fee of 50
    // without a code is refused, while a fee of 0 without one passes.
    if (m.AssujettiALaDate()) {
        if (ParamGeneraux->WFraisDossier() && option("DF_FRAIS_DOSSIER").AsFloat() > 0 && option("DF_TYPE_TVA_DOSSIER").AsString().isEmpty())
            Refuser(QStringLiteral("<B>Le taux de TVA</B> pour les frais de dossier est obligatoire, veuillez vérifier votre saisie"), EdTVADossier);
        if (ParamGeneraux->WAppFraisPort() && option("DF_FRAIS_PORT").AsFloat() > 0 && option("DF_TYPE_TVA_PORT").AsString().isEmpty())
            Refuser(QStringLiteral("<B>Le taux de TVA</B> pour les frais de port est obligatoire, veuillez vérifier votre saisie"), EdTVAPort);
    }
    // A row that is not being edited has nothing to post. The totals are read again after the
    // post, so they show the stored fees.
    if (EnSaisie(options)) {
        options.Post();
        LblTotal->setText(FormatFloat(QStringLiteral("### ##0.00 €"), m.FraisHT()));
        LblTotalTTC->setText(FormatFloat(QStringLiteral("### ##0.00 €"), m.FraisTTC()));
    }
    // Called even when nothing was posted, and after the post so that the module works from the
    // validated row.
    m.FraisOptionsValides();
    fermeture_ = true;
    accept();
}

void TFrmFactOptions::Annuler()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    // Once confirmed, cancelling is the same as closing; the "Fermer" button reaches the same code
    // without the question.
    Fermer();
}

void TFrmFactOptions::Fermer()
{
    TSQuery& options = md().TblFactOpt;
    options_->Refresh();
    // Cancelling also drops the VAT codes Preparer wrote, since they belong to the same pending
    // edit.
    if (EnSaisie(options))
        options.Cancel();
    fermeture_ = true;
    // The base version is needed, as this class's reject() does nothing once fermeture_ is set.
    QDialog::reject();
}

void TFrmFactOptions::reject()
{
    if (fermeture_)
        return;
    // A document only shown has nothing to give up.
    if (md().ModeVisualisation)
        ExecuterCommande([this] { Fermer(); });
    else
        ExecuterCommande([this] { Annuler(); });
}

void OuvrirOptionsDocument()
{
    CreerFicheSelect(FrmFactOptions);
}
