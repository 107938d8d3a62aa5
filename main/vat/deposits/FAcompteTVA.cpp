/*
 * Lets the user enter, recompute, save and declare one deposit notice. The window edits two
 * datasets owned by the module, the deposit's row in the list and the row of its boxes, through
 * one field binder each. Typed values reach the datasets only through Ecrire, so each command
 * calls it before it posts, recomputes or declares. For a new deposit the month comes first, and
 * its acceptance opens the rest of the entry. The state "En cours" decides whether the fields and
 * actions are enabled, and fermeture_ keeps the closing question from being asked twice.
 */
#include "FAcompteTVA.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "CasesAcompteTVA.h"
#include "DataSource.h"
#include "FAideDeclaAcompteTVA.h"
#include "FMessageConfTVA_ACPT.h"
#include "FieldBinder.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The inactive case is tested first, so a closed dataset counts as not being edited.
bool EnSaisie(const TDataSet& D)
{
    return D.Active() && (D.State() == dsEdit || D.State() == dsInsert);
}

QLabel* Titre(const QString& Texte, QWidget* Parent)
{
    auto* l = new QLabel(Texte, Parent);
    QFont gras = l->font();
    gras.setBold(true);
    l->setFont(gras);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The module is dereferenced at once, so MdDeclaTVA_ACPT must exist before the window is created.
// The datasets belong to it and keep their contents and pending edits independently of this
// window.
TFrmAcompteTVA::TFrmAcompteTVA(QWidget* parent)
    : QDialog(parent)
    , module_(*MdDeclaTVA_ACPT)
    , sourceListe_(new TDataSource(this))
    , sourceCases_(new TDataSource(this))
    , liaisonListe_(new TFieldBinder(sourceListe_, this))
    , liaisonCases_(new TFieldBinder(sourceCases_, this))
{
    setObjectName(QStringLiteral("FrmAcompteTVA"));
    setWindowTitle(QStringLiteral("Acompte  de TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    sourceListe_->SetDataSet(&module_.TblListeDeclaTVA);
    sourceCases_->SetDataSet(&module_.TblDeclaAcompte);

    EdMoisAnnee = new QLineEdit(this);
    EdMoisAnnee->setObjectName(QStringLiteral("EdMoisAnnee"));
    // In a Qt mask, 9 requires a digit and 0 lets one be missing, so an incomplete year can still
    // reach AccepterMois, which has to judge it.
    EdMoisAnnee->setInputMask(QStringLiteral("99/0000;_"));
    EdMoisAnnee->setToolTip(QStringLiteral("Saisir le mois et l'année de votre déclaration d'acompte"));
    EdMoisAnnee->installEventFilter(this);
    EdDateDeclaration = SaisieDate("EdDateDeclaration", this, *liaisonListe_, "DATE_DECLARATION");
    LblInformation = new QLabel(this);
    LblInformation->setObjectName(QStringLiteral("LblInformation"));
    LblInformation->setWordWrap(true);

    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(S("Mois / année"), this), 0, 0);
    entete->addWidget(EdMoisAnnee, 0, 1);
    entete->addWidget(new QLabel(S("Date de déclaration"), this), 1, 0);
    entete->addWidget(EdDateDeclaration, 1, 1);
    entete->addWidget(LblInformation, 0, 2, 2, 1);
    entete->setColumnStretch(2, 1);

    auto* cases = new QGridLayout;
    int rang = 0;
    int section = 0;
    for (const TCaseAcompte& c : CasesAcompteTVA()) {
        // Starting from 0 makes the first box open a heading. With the present table, heading 1 is
        // on row 0, boxes 01 to 04 on rows 1 to 4, heading 2 on row 5 and boxes 05 to 08 on rows 6
        // to 9.
        if (c.Section != section) {
            section = c.Section;
            cases->addWidget(Titre(SectionAcompteTVA(section), this), rang++, 0, 1, 2);
        }
        auto* libelle = new QLabel(c.Libelle + QStringLiteral(" ......"), this);
        libelle->setWordWrap(true);
        cases->addWidget(libelle, rang, 0);
        // Dropping the five characters of "CASE_" turns CASE_01 into EdCase01. The lookups below
        // and MontrerControle depend on these names.
        const QString nom = QStringLiteral("EdCase") + QString::fromLatin1(c.Champ).mid(5);
        const QString champ = QString::fromLatin1(c.Champ);
        QWidget* controle = nullptr;
        if (champ == QStringLiteral("CASE_04")) {
            auto* coche = new QCheckBox(this);
            liaisonCases_->Bind(coche, champ);
            // Boxes 03 and 07 are differences between other lines, as their captions say, so they
            // are shown as labels and cannot be typed.
            controle = coche;
        } else if (champ == QStringLiteral("CASE_03") || champ == QStringLiteral("CASE_07")) {
            auto* lu = new QLabel(this);
            lu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lu->setMinimumWidth(110);
            liaisonCases_->Bind(lu, champ);
            controle = lu;
        } else {
            auto* saisie = new QLineEdit(this);
            saisie->setAlignment(Qt::AlignRight);
            saisie->setMaximumWidth(130);
            liaisonCases_->Bind(saisie, champ);
            controle = saisie;
        }
        controle->setObjectName(nom);
        cases->addWidget(controle, rang++, 1);
    }
    cases->setColumnStretch(0, 1);
    // Each lookup needs both the name and the widget type used in the loop. Changing a box from an
    // edit to a label there would leave a null pointer here, which ActiverSaisie or showEvent
    // would then use.
    EdCase01 = findChild<QLineEdit*>(QStringLiteral("EdCase01"));
    EdCase02 = findChild<QLineEdit*>(QStringLiteral("EdCase02"));
    EdCase05 = findChild<QLineEdit*>(QStringLiteral("EdCase05"));
    EdCase06 = findChild<QLineEdit*>(QStringLiteral("EdCase06"));
    EdCase08 = findChild<QLineEdit*>(QStringLiteral("EdCase08"));
    EdCase04 = findChild<QCheckBox*>(QStringLiteral("EdCase04"));
    EdCase03 = findChild<QLabel*>(QStringLiteral("EdCase03"));
    EdCase07 = findChild<QLabel*>(QStringLiteral("EdCase07"));

    auto* regle = new QLabel(S("Vous n’avez pas d’acompte de TVA à payer pendant l’exercice en cours lorsque le montant de la TVA due pour "
                               "l’exercice précédent, avant déduction de la TVA relative aux immobilisations (ligne 57 de la déclaration "
                               "CA12/CA12E), est inférieur à 1000 €. Dans ce cas, renvoyez l’avis complété de la mention « Dispense de "
                               "paiement»."),
        this);
    regle->setObjectName(QStringLiteral("LblRegle"));
    regle->setWordWrap(true);

    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Retour"), GrisRepos, GrisSurvol);
    BtnGenerer = BoutonVerre(this, QStringLiteral("BtnGenerer"), S("Marquer déclarée"), RougeRepos, RougeSurvol);
    BtnAide = BoutonVerre(this, QStringLiteral("BtnAide"), QStringLiteral("Aide"), BleuRepos, BleuSurvol);
    BtnRecalculer = BoutonVerre(this, QStringLiteral("BtnRecalculer"), QStringLiteral("Recalculer TVA"), GrisRepos, GrisSurvol);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnAide);
    boutons->addStretch();
    for (QPushButton* b : {BtnRecalculer, BtnEnregistrer, BtnGenerer, BtnAnnuler}) {
        // In a Qt dialog, an auto-default button can be pressed by Enter typed in a field. Turning
        // this off keeps Enter from saving or declaring the deposit.
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    // Fermer has already asked the question and cancelled the edits, so the base reject is called
    // directly.
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
        if (Fermer(true)) {
            fermeture_ = true;
            QDialog::reject();
        }
    });
    connect(BtnGenerer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnGenererClick(); }); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnEnregistrerClick(); }); });
    connect(BtnRecalculer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnRecalculerClick(); }); });
    connect(BtnAide, &QPushButton::clicked, this, [this] {
        TFrmAideDeclaAcompteTVA aide(this);
        aide.exec();
    });

    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addLayout(cases);
    page->addWidget(regle);
    page->addStretch();
    page->addLayout(boutons);
    DefilerCorps(*this);
    TaillerFenetre(*this, {900, 600});
    // The module reaches the window through Vue, for instance to put the focus on a control by its
    // name. The destructor withdraws both pointers, each only if it still designates this window.
    module_.Vue = this;
    FrmAcompteTVA = this;
}

TFrmAcompteTVA::~TFrmAcompteTVA()
{
    if (module_.Vue == this)
        module_.Vue = nullptr;
    if (FrmAcompteTVA == this)
        FrmAcompteTVA = nullptr;
}

void TFrmAcompteTVA::MontrerControle(const QString& Nom)
{
    // A name that matches no control is ignored.
    if (auto* controle = findChild<QWidget*>(Nom))
        FocusControle(controle);
}

void TFrmAcompteTVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send a show event again for the same window. Without this test a new deposit would be
    // appended a second time and the help settings applied again.
    if (montre_)
        return;
    montre_ = true;
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    LblInformation->hide();
    ExecuterCommande([this] {
        TSQuery& liste = module_.TblListeDeclaTVA;
        TSQuery& cases = module_.TblDeclaAcompte;
        if (NouvelAcompteTVA) {
            if (!liste.Active())
                Rouvrir(liste);
            liste.Append();
            // The boxes are opened by the ID of the row just appended, so that ID must already be
            // set when Append returns.
            Rouvrir(cases, {{"ID", Champ(liste, "ID").AsInteger()}});
            if (cases.IsEmpty())
                cases.Append();
            EdMoisAnnee->setFocus();
        } else {
            // The month of an existing deposit is fixed; it is shown but cannot be changed.
            EdMoisAnnee->setEnabled(false);
            EdMoisAnnee->setText(Champ(liste, "MOIS_ANNEE").AsString());
            Rouvrir(cases, {{"ID", Champ(liste, "ID").AsInteger()}});
        }
    });
    // Called after the loading, because the enabled state is read from ETAT of the current row.
    ActiverSaisie();
    if (!NouvelAcompteTVA && EdCase01->isEnabled())
        EdCase01->setFocus();
}

void TFrmAcompteTVA::ActiverSaisie()
{
    const TSQuery& liste = module_.TblListeDeclaTVA;
    // A deposit in another state can still be opened, but only for reading: the list window allows
    // "Modifier" on a declared one, and its fields are then disabled here.
    const bool enCours = liste.Active() && Champ(liste, "ETAT").AsString() == QStringLiteral("En cours");
    for (QWidget* w : std::initializer_list<QWidget*>{
             EdDateDeclaration, EdCase01, EdCase02, EdCase05, EdCase06, EdCase08, EdCase04, BtnEnregistrer, BtnRecalculer, BtnGenerer})
        w->setEnabled(enCours);
}

bool TFrmAcompteTVA::eventFilter(QObject* Surveille, QEvent* Evenement)
{
    // Accepting the month disables the field, which also takes the focus from it. The isEnabled
    // test keeps that focus-out from checking the same month again.
    if (Surveille == EdMoisAnnee && EdMoisAnnee->isEnabled()) {
        const bool entree = Evenement->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Enter);
        // A refused month keeps the focus: its focus-out goes no further.
        if ((entree || SortieDeChamp(*Evenement)) && !ExecuterCommande([this] { EdMoisAnneeExit(); }))
            return true;
        // Enter has done its work once the month is accepted, so it is not passed on to the edit
        // or the dialog.
        if (entree)
            return true;
    }
    return QDialog::eventFilter(Surveille, Evenement);
}

void TFrmAcompteTVA::EdMoisAnneeExit()
{
    // The module decides on the month and returns both the verdict and the text to show. The label
    // is visible only for an accepted month.
    const TMoisAcompte mois = module_.AccepterMois(EdMoisAnnee->text(), *MdDeclaTVACA12);
    LblInformation->setText(mois.Information);
    LblInformation->setVisible(mois.Accepte);
    if (mois.Accepte) {
        // The month makes the deposit: it is not typed again.
        EdMoisAnnee->setText(Champ(module_.TblListeDeclaTVA, "MOIS_ANNEE").AsString());
        EdMoisAnnee->setEnabled(false);
    }
    // The binders are refreshed before the controls are enabled, so the user starts from what the
    // datasets now hold.
    liaisonListe_->Refresh();
    liaisonCases_->Refresh();
    ActiverSaisie();
    // This must follow ActiverSaisie, since a disabled edit cannot take the focus.
    if (mois.Accepte)
        EdCase01->setFocus();
}

bool TFrmAcompteTVA::Ecrire()
{
    // If the first binder refuses its values, the boxes are not written to their dataset, and the
    // calling command stops.
    return liaisonListe_->UpdateRecord() && liaisonCases_->UpdateRecord();
}

void TFrmAcompteTVA::BtnEnregistrerClick()
{
    // The values are moved to the datasets before the question. Answering no therefore leaves them
    // there, unposted, and Fermer still sees them as changes.
    if (!Ecrire() || !MessageDlgInfoAsk(S("Voulez-vous enregistrer l'acompte de TVA ?")))
        return;
    // The boxes are posted before the deposit's row, and each dataset only if it is being edited.
    if (EnSaisie(module_.TblDeclaAcompte))
        module_.TblDeclaAcompte.Post();
    if (EnSaisie(module_.TblListeDeclaTVA))
        module_.TblListeDeclaTVA.Post();
    liaisonCases_->Refresh();
}

void TFrmAcompteTVA::BtnRecalculerClick()
{
    // What is on screen goes to the datasets first, so the calculation does not start from older
    // values.
    if (!Ecrire())
        return;
    module_.Recalculer(EdMoisAnnee->text(), *MdDeclaTVACA12);
    liaisonCases_->Refresh();
}

void TFrmAcompteTVA::BtnGenererClick()
{
    if (!Ecrire())
        return;
    bool confirme = false;
    // The module asks for the confirmation at the moment it chooses. If it never does, or the user
    // says no, confirme stays false and the window remains open.
    module_.Declarer([this, &confirme] { return confirme = ConfirmerDeclarationAcompte(this); });
    if (!confirme)
        return;
    // Set before accept so that no later closing step asks about unsaved changes.
    fermeture_ = true;
    accept();
}

bool TFrmAcompteTVA::Fermer(bool Retour)
{
    TSQuery& liste = module_.TblListeDeclaTVA;
    TSQuery& cases = module_.TblDeclaAcompte;
    const bool enCours = liste.Active() && Champ(liste, "ETAT").AsString() == QStringLiteral("En cours");
    // Changes count both while a row is being edited and once posted but still waiting to be
    // written.
    const bool modifie = EnSaisie(liste) || EnSaisie(cases) || liste.UpdatesPending() || cases.UpdatesPending();
    // The question is asked only for a deposit in course that has changes. On a no, the button's
    // path gets false and the window stays open.
    if (enCours && modifie && !AnnulationConfirmee())
        return !Retour;
    // A deposit no longer in course is cancelled without a question, since its fields were closed
    // to entry. An unchanged one in course needs nothing.
    if (!enCours || modifie)
        Annuler({&cases, &liste});
    return true;
}

void TFrmAcompteTVA::reject()
{
    // Escape also arrives here, and gets the same question as the button. After an accepted close,
    // fermeture_ lets the call straight through.
    if (fermeture_ || Fermer(true)) {
        fermeture_ = true;
        QDialog::reject();
    }
}

void TFrmAcompteTVA::closeEvent(QCloseEvent* event)
{
    if (!fermeture_) {
        Fermer(false);
        // QDialog::closeEvent calls reject on a visible dialog, so the flag must be set first or
        // the question would come up again.
        fermeture_ = true;
    }
    QDialog::closeEvent(event);
}
