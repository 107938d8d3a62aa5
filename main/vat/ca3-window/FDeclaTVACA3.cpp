/*
 * Builds and runs the window where a CA3 return is prepared, bound directly to the module's
 * current boxes row, so that edits and computed amounts share one record. The constructor attaches
 * the data sources first, then builds the header and the boxes grid, then registers itself as
 * Module.VueCA3, through which the balance text can reach EcrireSolde. A click on an amount goes
 * through CliquerMontant to DetaillerCase, which fills CdsDetailRubrique for the detail window.
 * Leaving by "Retour" copies rounded totals to the VAT returns window, if there is one, before
 * closing. PreparerDeclaTVACA3 owns the dialog and runs it modally.
 */
#include "FDeclaTVACA3.h"

#include "AfficherDetail.h"
#include "BoutonVerre.h"
#include "DetailCasesCA3.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "ImpressionDeclaTVACA3.h"
#include "LignesCA3.h"
#include "MDeclaTVA.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"
#include "VueDeclarationsTVA.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using donnees::Champ;
using donnees::Rouvrir;
using donnees::S;

namespace {

// The amounts that explain themselves on a click keep the names their handlers are known by.
const QHash<QString, QString>& NomsMontants()
{
    // Built once, on first use. The key is the field name, so CASE_08TJ gives SDBText97; a field
    // absent from the map gets its name from the fallback in ConstruireCases.
    static const QHash<QString, QString> noms = [] {
        QHash<QString, QString> n{{QStringLiteral("CASE_01"), QStringLiteral("EdCase01")}};
        const std::pair<const char*, int> sdb[] = {{"CASE_01J", 28}, {"CASE_2A", 2}, {"CASE_2AJ", 34}, {"CASE_03", 3}, {"CASE_03J", 37},
            {"CASE_04", 7}, {"CASE_04J", 89}, {"CASE_05", 8}, {"CASE_05J", 90}, {"CASE_7B", 13}, {"CASE_7BJ", 95}, {"CASE_08", 14}, {"CASE_08T", 15},
            {"CASE_08J", 96}, {"CASE_08TJ", 97}, {"CASE_09", 16}, {"CASE_09T", 17}, {"CASE_09J", 98}, {"CASE_09TJ", 99}, {"CASE_9B", 18},
            {"CASE_9BT", 19}, {"CASE_9BJ", 100}, {"CASE_9BTJ", 101}, {"CASE_10", 20}, {"CASE_10T", 21}, {"CASE_10J", 102}, {"CASE_10TJ", 103},
            {"CASE_11", 22}, {"CASE_11T", 23}, {"CASE_11J", 104}, {"CASE_11TJ", 105}, {"CASE_14", 25}, {"CASE_14T", 26}, {"CASE_14J", 107},
            {"CASE_14TJ", 108}, {"CASE_17", 35}, {"CASE_17J", 80}, {"CASE_19", 29}, {"CASE_19J", 111}, {"CASE_20", 30}, {"CASE_20J", 112}};
        for (const auto& [champ, numero] : sdb)
            n.insert(QString::fromLatin1(champ), QStringLiteral("SDBText%1").arg(numero));
        return n;
    }();
    return noms;
}

// An amount of the boxes row that answers a click.
class TMontantCliquable : public TSDBText {
public:
    // Clic is kept for the widget's whole life, so whatever it captures by reference must live at
    // least as long.
    TMontantCliquable(QWidget* Parent, std::function<void()> Clic)
        : TSDBText(Parent)
        , clic_(std::move(Clic))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* Evenement) override
    {
        // Acts on release, and only if the pointer is still inside, so a press can be abandoned by
        // dragging off the amount as with a button.
        if (Evenement->button() == Qt::LeftButton && rect().contains(Evenement->position().toPoint()))
            clic_();
        // The base class gets the event in either case, after the callback has returned; since the
        // callback may open a modal window, that can be much later.
        TSDBText::mouseReleaseEvent(Evenement);
    }

private:
    std::function<void()> clic_;
};

QLabel* Libelle(QWidget* Parent, const QString& Texte, bool Gras = false)
{
    auto* l = new QLabel(Texte, Parent);
    if (Gras) {
        // Starts from the label's own font, so only the weight differs from the surrounding text.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The run of dots from a label to its amounts.
QFrame* Pointilles(QWidget* Parent)
{
    auto* p = new QFrame(Parent);
    p->setStyleSheet(QStringLiteral("border: none; border-bottom: 1px dotted gray;"));
    p->setFixedHeight(12);
    return p;
}

// Three sections, for positive, negative and zero amounts; the last makes an empty balance read
// 0.00.
const QString FormatCase = QStringLiteral("### ##0.00;-### ##0.00;0.00");

} // namespace

// The binder takes the address of DsDeclaTVA, which is declared before liaison_ in the class and
// therefore already constructed here. Module is kept by reference and must outlive the window.
TFrmDeclaTVACA3::TFrmDeclaTVACA3(TMdDeclaTVA& Module_, QWidget* parent)
    : QDialog(parent)
    , Module(Module_)
    , liaison_(new TFieldBinder(&DsDeclaTVA, this))
{
    setObjectName(QStringLiteral("FrmDeclaTVACA3"));
    setWindowTitle(S("Préparer la déclaration de TVA - CA3"));
    setFixedSize(984, 540);
    // The type selector limits the white background to the dialog itself instead of passing it on
    // to the child widgets.
    setStyleSheet(QStringLiteral("TFrmDeclaTVACA3 { background: white; }"));
    DsDeclaTVA.SetDataSet(&Module.TblDeclaTVA);
    // The periodicity list may already be open from an earlier use; it is opened only when needed
    // and is not closed by this window.
    if (!Module.QrPeriodeTVA.Active())
        Module.QrPeriodeTVA.Open();
    DsPeriodeTVA.SetDataSet(&Module.QrPeriodeTVA);
    // Each box can have a computed, an earlier ("J") and a declared ("A") column. FindField is
    // used because a box need not have all three: a missing column is skipped.
    for (const TLigneCA3& ligne : LignesCA3())
        for (const QString& colonne : {QString(), QStringLiteral("J"), QStringLiteral("A")})
            if (TField* champ = Module.TblDeclaTVA.FindField(ligne.Champ(colonne)))
                FormaterChamp(*champ, FormatCase, QStringLiteral("0.00"));
    for (const char* date : {"DATE_DEBUT", "DATE_FIN", "DATE_DECLARATION"})
        FormaterDate(Champ(Module.TblDeclaTVA, date));

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(ConstruireEntete());
    disposition->addWidget(ConstruireCases(), 1);
    auto* pied = new QHBoxLayout;
    pied->setContentsMargins(12, 6, 12, 8);
    pied->addWidget(Libelle(this, S("Cliquer sur le montant pour visualiser le détail de la rubirque")));
    pied->addStretch();
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnGenerer = BoutonVerre(this, QStringLiteral("BtnGenerer"), S("Générer la déclaration"), RougeRepos, RougeSurvol);
    BtnRetour = BoutonVerre(this, QStringLiteral("BtnRetour"), QStringLiteral("Retour"), GrisRepos, GrisSurvol);
    for (QPushButton* bouton : {BtnImprimer, BtnGenerer, BtnRetour}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a date or amount
        // edit could set off a button, printing or generating the return.
        bouton->setAutoDefault(false);
        pied->addWidget(bouton);
    }
    disposition->addLayout(pied);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmDeclaTVACA3::BtnImprimerClick);
    connect(BtnGenerer, &QPushButton::clicked, this, &TFrmDeclaTVACA3::BtnGenererClick);
    connect(BtnRetour, &QPushButton::clicked, this, &TFrmDeclaTVACA3::BtnRetourClick);
    // Registered last, once LblTVA and LblTVADue exist, because EcrireSolde writes to them without
    // a check.
    Module.VueCA3 = this;
}

TFrmDeclaTVACA3::~TFrmDeclaTVACA3()
{
    // Clears the registration only if it is still this window's, so that a window registered since
    // is not cut off from the module.
    if (Module.VueCA3 == this)
        Module.VueCA3 = nullptr;
}

QWidget* TFrmDeclaTVACA3::ConstruireEntete()
{
    auto* entete = new QWidget(this);
    entete->setObjectName(QStringLiteral("PnlEntete"));
    auto* grille = new QGridLayout(entete);
    grille->setContentsMargins(12, 8, 12, 4);
    QFont titre = font();
    titre.setPointSize(titre.pointSize() + 4);
    titre.setBold(true);
    QLabel* lblTitre = Libelle(entete, S("Préparer la déclaration de TVA"));
    lblTitre->setFont(titre);
    grille->addWidget(lblTitre, 0, 0, 1, 6);

    grille->addWidget(Libelle(entete, S("Date de début")), 1, 0);
    // The edit and the read-only text below show the same DATE_DEBUT and share one grid cell;
    // FormShow makes exactly one of them visible.
    EdDateDebut = SaisieDate("EdDateDebut", entete, *liaison_, "DATE_DEBUT");
    EdDateDebut->setToolTip(S("Date de début de la période de déclaration de TVA"));
    LblDateDebut = new TSDBText(entete);
    LblDateDebut->setObjectName(QStringLiteral("LblDateDebut"));
    LblDateDebut->SetDataSource(&DsDeclaTVA);
    LblDateDebut->SetDataField(QStringLiteral("DATE_DEBUT"));
    auto* debut = new QHBoxLayout;
    debut->addWidget(EdDateDebut);
    debut->addWidget(LblDateDebut);
    grille->addLayout(debut, 1, 1);
    grille->addWidget(Libelle(entete, QStringLiteral("Date de fin")), 1, 2);
    EdDateFin = SaisieDate("EdDateFin", entete, *liaison_, "DATE_FIN");
    EdDateFin->setToolTip(S("Date de fin de la période de déclaration de TVA"));
    grille->addWidget(EdDateFin, 1, 3);

    grille->addWidget(Libelle(entete, S("Date de déclaration")), 2, 0);
    EdDateDeclaration = SaisieDate("EdDateDeclaration", entete, *liaison_, "DATE_DECLARATION");
    EdDateDeclaration->setToolTip(S("Date de la déclaration de TVA"));
    grille->addWidget(EdDateDeclaration, 2, 1);
    grille->addWidget(Libelle(entete, S("Périodicité")), 2, 2);
    // DIF_LIB serves as both the key and the displayed column, so PERIODICITE holds the wording of
    // the period itself.
    EdPeriodicite = ListeLiee(entete, QStringLiteral("EdPeriodicite"), &DsPeriodeTVA, QStringLiteral("DIF_LIB"), QStringLiteral("DIF_LIB"),
        &DsDeclaTVA, QStringLiteral("PERIODICITE"));
    EdPeriodicite->setToolTip(S("Sélectionner la période de déclaration de la TVA"));
    // The choice is limited to the rows of the period query; no free text can reach PERIODICITE.
    // The activated signal below comes from the user's choice only, not from the record being
    // displayed, so loading a return does not apply a periodicity.
    EdPeriodicite->setEditable(false);
    // The binder wrote the choice already.
    connect(EdPeriodicite, &QComboBox::activated, this, [this] { ExecuterCommande([this] { Module.AppliquerPeriodicite(); }); });
    grille->addWidget(EdPeriodicite, 2, 3);

    QFont solde = font();
    solde.setPointSize(solde.pointSize() + 3);
    solde.setBold(true);
    LblTVA = Libelle(entete, QStringLiteral("TVA Due"));
    LblTVA->setObjectName(QStringLiteral("LblTVA"));
    LblTVA->setFont(solde);
    // A placeholder: FormShow asks the module for the balance when the window is shown.
    LblTVADue = Libelle(entete, QStringLiteral("0,00"));
    LblTVADue->setObjectName(QStringLiteral("LblTVADue"));
    LblTVADue->setFont(solde);
    LblTVADue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* euro = Libelle(entete, S("€"));
    euro->setFont(solde);
    grille->addWidget(LblTVA, 1, 4, Qt::AlignRight);
    auto* montant = new QHBoxLayout;
    montant->addWidget(LblTVADue);
    montant->addWidget(euro);
    grille->addLayout(montant, 2, 4, Qt::AlignRight);
    // An empty last column takes the spare width, which keeps the fields grouped on the left.
    grille->setColumnStretch(5, 1);
    return entete;
}

QWidget* TFrmDeclaTVACA3::ConstruireCases()
{
    auto* defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("ScrollBox1"));
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* cases = new QWidget(defilement);
    cases->setObjectName(QStringLiteral("PnlCases"));
    // Selected by object name so that the labels and edits on the panel do not inherit the rule;
    // the name set just above must match it.
    cases->setStyleSheet(QStringLiteral("#PnlCases { background: white; }"));
    auto* grille = new QGridLayout(cases);
    grille->setContentsMargins(12, 8, 24, 8);
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(2);

    LblEntreprise = Libelle(cases, QStringLiteral("Entreprise : "), true);
    LblEntreprise->setObjectName(QStringLiteral("LblEntreprise"));
    grille->addWidget(LblEntreprise, 0, 0, 1, 5);
    grille->addWidget(Libelle(cases, S("Déclaration de TVA"), true), 1, 0);
    grille->addWidget(Libelle(cases, QStringLiteral("CA3"), true), 1, 1);
    auto* regime = new QHBoxLayout;
    regime->addWidget(Libelle(cases, S("Régime de TVA :")));
    // This initial text stays when the settings are absent or hold neither "D" nor "E", which
    // agrees with DetaillerCase: it treats whatever is not "D" as the receipts basis.
    LblRegimeTVA = Libelle(cases, QStringLiteral("Encaissement"), true);
    LblRegimeTVA->setObjectName(QStringLiteral("LblRegimeTVA"));
    regime->addWidget(LblRegimeTVA);
    regime->addStretch();
    grille->addLayout(regime, 2, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(Libelle(cases, S("Date de déclaration :")));
    // The three date copies are named in turn SDBText42, SDBText43 and SDBText44, so the order of
    // the columns decides the names.
    int rang = 42;
    for (const char* colonne : {"DATE_DEBUT", "DATE_FIN", "DATE_DECLARATION"}) {
        auto* copie = new TSDBText(cases);
        copie->setObjectName(QStringLiteral("SDBText%1").arg(rang++));
        copie->SetDataSource(&DsDeclaTVA);
        copie->SetDataField(QString::fromLatin1(colonne));
        dates->addWidget(copie);
    }
    dates->addStretch();
    grille->addLayout(dates, 3, 0);
    // Rows 0 to 3 hold the headings and row 4 the column titles; the boxes start at row 5, one
    // grid row each.
    int ligneGrille = 4;
    const char* titres[] = {"Calculé", "Ajustement", "A déclarer"};
    for (int i = 0; i < 3; ++i)
        grille->addWidget(Libelle(cases, S(titres[i]), true), ligneGrille, 2 + i, Qt::AlignRight);
    ++ligneGrille;

    for (const TLigneCA3& ligne : LignesCA3()) {
        QLabel* libelle = Libelle(cases, ligne.Libelle);
        libelle->setObjectName(QStringLiteral("LblCase") + ligne.Code);
        libelle->setMaximumWidth(560);
        grille->addWidget(libelle, ligneGrille, 0);
        grille->addWidget(Pointilles(cases), ligneGrille, 1);
        // Adds one amount to the current row. It captures the loop variables by reference, which
        // is fine since it is called only within this turn of the loop.
        const auto montant = [&](const QString& Colonne, bool Cliquable) {
            const QString champ = ligne.Champ(Colonne);
            // The click handler outlives the loop and keeps a reference to ligne, so the table
            // behind LignesCA3() must stay in place while the window exists. Colonne is copied
            // because the strings passed in are temporary.
            TSDBText* texte
                = Cliquable ? new TMontantCliquable(cases, [this, &ligne, Colonne] { CliquerMontant(ligne, Colonne); }) : new TSDBText(cases);
            // A field with no historic name is called "Db" plus the field, so CASE_32A becomes
            // DbCASE_32A.
            texte->setObjectName(NomsMontants().value(champ, QStringLiteral("Db") + champ));
            texte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            texte->setMinimumWidth(90);
            texte->SetDataSource(&DsDeclaTVA);
            texte->SetDataField(champ);
            // Matches the titles: no suffix goes to column 2 (Calculé), "J" to 3 (Ajustement),
            // anything else, here "A", to 4 (A déclarer).
            grille->addWidget(texte, ligneGrille, Colonne.isEmpty() ? 2 : Colonne == QStringLiteral("J") ? 3 : 4);
        };
        // A line without ColonnesEcran shows only its declared amount. The first two columns
        // answer a click when the line has a click kind; the declared column never does.
        if (ligne.ColonnesEcran)
            for (const QString& colonne : {QString(), QStringLiteral("J")})
                montant(colonne, ligne.Clic != TClicCase::Aucun);
        // The refund is typed by the user, so box 26 gets a bound edit on CASE_26A where the other
        // boxes get a read-only amount. The object name matters: the generation looks up a control
        // to focus by name.
        if (ligne.Code == QStringLiteral("26")) {
            EdCase26 = new QLineEdit(cases);
            EdCase26->setObjectName(QStringLiteral("EdCase26"));
            EdCase26->setToolTip(S("Saisir le montant du remboursement de crédit de TVA demandé"));
            EdCase26->setAlignment(Qt::AlignRight);
            EdCase26->setMaximumWidth(110);
            liaison_->Bind(EdCase26, QStringLiteral("CASE_26A"));
            grille->addWidget(EdCase26, ligneGrille, 4, Qt::AlignRight);
        } else
            montant(QStringLiteral("A"), false);
        ++ligneGrille;
    }
    // The dotted run takes the width left over, which keeps the amounts aligned at the right
    // whatever the label lengths.
    grille->setColumnStretch(1, 1);
    defilement->setWidget(cases);
    return defilement;
}

void TFrmDeclaTVACA3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window; skipping them refreshes the display only when the program shows the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TFrmDeclaTVACA3::FormShow()
{
    RecolorerBouton(BtnRetour, GrisRepos, GrisSurvol);
    RecolorerBouton(BtnGenerer, RougeRepos, RougeSurvol);
    RecolorerBouton(BtnImprimer, BleuRepos, BleuSurvol);
    if (Entreprise)
        LblEntreprise->setText(Entreprise->WEntRaisoc() + QStringLiteral(" (") + Entreprise->WNumTVA() + QStringLiteral(")"));
    // Absent settings give an empty string, which matches neither test and leaves the text from
    // ConstruireCases.
    const QString gestion = ParamGeneraux ? ParamGeneraux->WGestionTVA() : QString();
    if (gestion == QStringLiteral("D"))
        LblRegimeTVA->setText(S("Débit"));
    else if (gestion == QStringLiteral("E"))
        LblRegimeTVA->setText(QStringLiteral("Encaissement"));
    Module.AfficherSolde();
    // Only the return whose ID is 1 lets the user type its start date; for others the date is
    // shown read-only. The Active test comes first so that no field is read from a closed table,
    // in which case the read-only text is shown.
    const bool premiere = Module.TblDeclaTVA.Active() && Champ(Module.TblDeclaTVA, "ID").AsInteger() == 1;
    EdDateDebut->setVisible(premiere);
    LblDateDebut->setVisible(!premiere);
}

void TFrmDeclaTVACA3::EcrireSolde(const QString& Libelle, const QString& Montant)
{
    LblTVA->setText(Libelle);
    LblTVADue->setText(Montant);
}

// Without a returns window this only closes. The header is filled before close() and from the
// module's current totals.
void TFrmDeclaTVACA3::BtnRetourClick()
{
    if (TVueDeclarationsTVA* declarations = Module.VueDeclarations) {
        // Rounded to whole euros before its sign is tested: a balance of 0.40 becomes 0, is not
        // above zero, and so takes the credit caption.
        const double solde = arrondi(Module.SoldeTVA(), 0);
        const auto euros = [](const QString& Format, double Valeur) { return FormatFloat(Format, arrondi(Valeur, 0)).trimmed(); };
        const QString signe = S("### ##0.00 €;-### ##0.00 €;0 €");
        const TDataSet& liste = Module.TblListeDeclaTVA;
        const auto jour = [&liste](const char* Colonne) { return Champ(liste, Colonne).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
        // The balance uses a format whose negative section has no minus sign, since the caption
        // already says whether it is due or a credit: -150 reads as a credit of 150. The other
        // totals keep their sign. The period comes from the list row, not from the boxes row.
        declarations->EcrireEntete(solde > 0 ? S("TVA due pour la période") : S("Crédit TVA pour la période"),
            euros(S("### ##0.00 €;### ##0.00 €;0 €"), solde), euros(signe, Module.TVACollectee), euros(signe, Module.TVADeductible),
            euros(signe, Module.CreditReporte), jour("DATE_DEBUT") + QStringLiteral(" au ") + jour("DATE_FIN"));
    }
    close();
}

// Colonne is empty for the computed amount and "J" for the earlier one; DetaillerCase receives
// that as its Anterieur flag.
void TFrmDeclaTVACA3::CliquerMontant(const TLigneCA3& Ligne, const QString& Colonne)
{
    ExecuterCommande([&] {
        // Such a box is answered at once, without running queries or touching the previous detail.
        if (Ligne.Clic == TClicCase::SansDonnee) {
            MessageDlgInfo(AucuneDonnee);
            return;
        }
        const TDataSet& cases = Module.TblDeclaTVA;
        const auto detail = DetaillerCase(Module, CdsDetailRubrique, Ligne.Code, !Colonne.isEmpty(), Champ(cases, "DATE_DEBUT").AsDateTime().date(),
            Champ(cases, "DATE_FIN").AsDateTime().date());
        // No result means a box that nothing fills on the current basis, which has its own
        // message. Otherwise Trouve decides rather than Total, because lines of 100 and -100 sum
        // to zero and still deserve to be listed.
        if (!detail)
            MessageDlgInfo(AucuneDonnees);
        else if (!detail->Trouve)
            MessageDlgInfo(AucuneDonnee);
        else
            AfficherDetail(detail->Genre, this, CdsDetailRubrique, detail->Total);
    });
}

void TFrmDeclaTVACA3::BtnImprimerClick()
{
    // The return is identified by the ID of the list row; "Aucune donnée à imprimer" is handed
    // over as the text for an empty result.
    ExecuterCommande([this] { ImprimerDeclaTVACA3(Module, Champ(Module.TblListeDeclaTVA, "ID").AsInteger(), S("Aucune donnée à imprimer")); });
}

void PreparerDeclaTVACA3(QWidget* Appelant, TMdDeclaTVA& Module)
{
    // The dialog is a child of Appelant and would be destroyed with it if that happened during
    // exec(). The QPointer then becomes null and the delete below does nothing, instead of freeing
    // the window twice.
    QPointer<TFrmDeclaTVACA3> fiche = new TFrmDeclaTVACA3(Module, Appelant);
    CreerFicheDetail::PreparerFiche(*fiche);
    fiche->exec();
    delete fiche.data();
}
