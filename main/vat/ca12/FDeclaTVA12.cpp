/*
 * Presents the prepared CA12 return, lets a few boxes and the declaration date be corrected, and
 * turns the result into a declared return. The CA12 record must be open before the window is
 * built, because labels and edits read it from the constructor on. Generation runs in a fixed
 * order: typed values go into the record, the checks read that record, the user confirms, then the
 * posting and the row updates share one transaction. Going back instead recomputes the header of
 * the returns window and drops the edits. A click on an amount follows its own path to the detail
 * query.
 */
#include "FDeclaTVA12.h"

#include "AfficherDetail.h"

#include "BoutonVerre.h"
#include "DeclarationModule.h"
#include "EvenementsCoupes.h"
#include "FGrilleCA12.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "RegistreFenetres.h"
#include "SaisieDate.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VueDeclarationsTVA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;
using donnees::S;

namespace {

double V(const TDataSet& D, const char* Nom)
{
    return Champ(D, Nom).AsFloat();
}

QString Jour(const TDataSet& D, const char* Nom)
{
    return Champ(D, Nom).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// The boxes the user corrects in the window.
const QSet<QString> Saisissables{QStringLiteral("CASE_17"), QStringLiteral("CASE_18"), QStringLiteral("CASE_AD"), QStringLiteral("CASE_24"),
    QStringLiteral("CASE_25"), QStringLiteral("CASE_25A"), QStringLiteral("CASE_AE"), QStringLiteral("CASE_51"), QStringLiteral("CASE_52"),
    QStringLiteral("DM_D"), QStringLiteral("CASE_AC1_A"), QStringLiteral("CASE_AC1_B"), QStringLiteral("CASE_AC2_A"), QStringLiteral("CASE_AC2_B"),
    QStringLiteral("CASE_20"), QStringLiteral("CASE_21")};

// The box queries behind an amount, and whether it is a base.
struct TDetailCase {
    QStringList Requetes;
    bool Base;
    TGenreDetail Genre;
};

// Turns a field name into the query names DetailRubrique receives and the kind of detail to show.
// No value means there is no query for the box; DetailCase then decides between a message and
// silence.
std::optional<TDetailCase> Detail(const QString& Champ)
{
    // Five characters are cut, the length of CASE_, so CASE_5AT leaves 5AT. DM_D is shorter than
    // that and leaves an empty code, which matches none of the tests below.
    const QString code = Champ.mid(5);
    for (const char* taxee : {"5A", "06", "6C", "07", "08", "09"}) {
        const QString c = QString::fromLatin1(taxee);
        if (code == c)
            return TDetailCase{{c}, true, TGenreDetail::Base};
        // The tax of a box carries its base's code plus T: 5AT differs from 5A but matches here,
        // and runs the same query 5A with Base false.
        if (code == c + QStringLiteral("T"))
            return TDetailCase{{c}, false, TGenreDetail::Taxe};
    }
    if (code == QStringLiteral("02") || code == QStringLiteral("03"))
        return TDetailCase{{code}, false, TGenreDetail::Simple};
    // AC and ACT share the query 14T, so Base and Genre alone tell the two amounts apart.
    if (code == QStringLiteral("AC"))
        return TDetailCase{{QStringLiteral("14T")}, true, TGenreDetail::Base};
    if (code == QStringLiteral("ACT"))
        return TDetailCase{{QStringLiteral("14T")}, false, TGenreDetail::Taxe};
    if (code == QStringLiteral("20"))
        return TDetailCase{{QStringLiteral("20")}, false, TGenreDetail::Taxe};
    // Two queries go out together because DetailRubrique gives back a single total for the box.
    if (code == QStringLiteral("23"))
        return TDetailCase{{QStringLiteral("23"), QStringLiteral("23a")}, false, TGenreDetail::Taxe};
    return std::nullopt;
}

// The amounts the program does not take from the lines.
const QSet<QString> SansDonnees{QStringLiteral("CASE_01"), QStringLiteral("CASE_04"), QStringLiteral("CASE_04B"), QStringLiteral("CASE_04D"),
    QStringLiteral("CASE_3A"), QStringLiteral("CASE_10"), QStringLiteral("CASE_10T"), QStringLiteral("CASE_AA"), QStringLiteral("CASE_AAT"),
    QStringLiteral("CASE_AB"), QStringLiteral("CASE_ABT"), QStringLiteral("CASE_11"), QStringLiteral("CASE_11T"), QStringLiteral("CASE_12"),
    QStringLiteral("CASE_12T"), QStringLiteral("CASE_13"), QStringLiteral("CASE_13T")};

bool Assimilee(const QString& Champ)
{
    // Built on the first call and kept, so the form's lines are walked once and not on each click.
    static const QSet<QString> assimilees = [] {
        QSet<QString> champs;
        for (const TLigneCA12& ligne : LignesCA12())
            if (ligne.Section == TSectionCA12::Assimilees)
                for (const QString& champ : ligne.Champs)
                    champs.insert(champ);
        return champs;
    }();
    return assimilees.contains(Champ);
}

// The three sections serve positive, negative and zero amounts. The minus is kept here because
// these header amounts have no caption that tells their sign.
const QString FormatEntete = QStringLiteral("### ##0.00 €;-### ##0.00 €;0 €");

} // namespace

// Both module references are bound before the body runs, so the modules must exist first and
// outlive the window: the destructor still uses md12_.
TFrmDeclaTVA12::TFrmDeclaTVA12(QWidget* parent)
    : QDialog(parent)
    , md_(ModuleDeclaration(MdDeclaTVA))
    , md12_(ModuleDeclaration(MdDeclaTVACA12))
{
    setObjectName(QStringLiteral("FrmDeclaTVA12"));
    setWindowTitle(S("Préparer la déclaration de TVA - CA12 - (Bêta)"));
    setAttribute(Qt::WA_DeleteOnClose);
    binder_ = new TFieldBinder(&md12_.DsDeclaCA12, this);

    const TDataSet& d = md12_.TblDeclaCA12;
    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(S("Date de début"), this), 0, 0);
    entete->addWidget(new QLabel(Jour(d, "DATE_DEBUT"), this), 0, 1);
    entete->addWidget(new QLabel(S("Date de fin"), this), 1, 0);
    entete->addWidget(new QLabel(Jour(d, "DATE_FIN"), this), 1, 1);
    entete->addWidget(new QLabel(S("Date de déclaration"), this), 2, 0);
    EdDateDeclaration = SaisieDate("EdDateDeclaration", this, *binder_, "DATE_DECLARATION");
    entete->addWidget(EdDateDeclaration, 2, 1);
    lblTVA = new QLabel(this);
    lblTVA->setObjectName(QStringLiteral("lblTVA"));
    LblTVADue = new QLabel(this);
    LblTVADue->setObjectName(QStringLiteral("LblTVADue"));
    entete->addWidget(lblTVA, 0, 2);
    entete->addWidget(LblTVADue, 0, 3);
    entete->addWidget(new QLabel(S("€"), this), 0, 4);
    entete->addWidget(new QLabel(S("Cliquer sur le montant pour visualiser le détail de la rubirque"), this), 1, 2, 1, 3);

    auto* date = new QLabel(this);
    binder_->Bind(date, QStringLiteral("DATE_DECLARATION"));
    const TTitresCA12 titres = TitresCA12(this, date);
    LblRegimeTVA = titres.Regime;
    LblEntreprise = titres.Entreprise;

    TOptionsGrilleCA12 options;
    options.Montree = [](const TLigneCA12& Ligne) { return Ligne.Code != QStringLiteral("14") && Ligne.Code != QStringLiteral("15"); };
    options.Champ = [](const TLigneCA12& Ligne, const QString& Champ) {
        if (Ligne.Code == QStringLiteral("8B"))
            return QString();
        // The operations 4B and 4D have columns of their own, apart from the taxes of the same boxes.
        if (Ligne.Section == TSectionCA12::Operations && (Ligne.Code == QStringLiteral("4B") || Ligne.Code == QStringLiteral("4D")))
            return QStringLiteral("CASE_0") + Ligne.Code;
        return Champ;
    };
    options.Saisissable = [](const QString& Champ) { return Saisissables.contains(Champ); };
    options.Creee = [this](const QString&, QWidget* Controle) {
        if (auto* montant = qobject_cast<TMontantCA12*>(Controle))
            connect(montant, &TMontantCA12::Clique, this, [this](const QString& Champ) { DetailCase(Champ); });
    };
    const TGrilleCA12 grille = GrilleCA12(this, *binder_, options);
    // AfficherDeductions uses these two pointers without a null test, so the grid must go on
    // creating edits under exactly these names.
    EdCase20 = grille.Zone->findChild<QLineEdit*>(QStringLiteral("EdCase20"));
    EdCase21 = grille.Zone->findChild<QLineEdit*>(QStringLiteral("EdCase21"));
    // The deductions on invoices and the flat rate also as amounts to click, when the flat rate is
    // not kept.
    const auto montant = [this, &grille](const char* Champ_, const char* Nom) {
        auto* label = new TMontantCA12(QString::fromLatin1(Champ_), grille.Zone->widget());
        label->setObjectName(QString::fromLatin1(Nom));
        binder_->Bind(label, QString::fromLatin1(Champ_));
        // The label goes into the cell its edit already occupies. The two overlap unless
        // AfficherDeductions hides one of them, which showEvent sees to before the values are
        // refreshed.
        const auto [rang, colonne] = grille.Positions.at(QString::fromLatin1(Champ_));
        grille.Grille->addWidget(label, rang, colonne);
        connect(label, &TMontantCA12::Clique, this, [this](const QString& Champ) { DetailCase(Champ); });
        return label;
    };
    LblCase20 = montant("CASE_20", "LblCase20");
    LblCase21 = montant("CASE_21", "LblCase21");
    BtnInfo = BoutonVerre(grille.Zone->widget(), QStringLiteral("BtnInfo"), QStringLiteral("?"), GrisRepos, GrisSurvol);
    const auto [rang21, colonne21] = grille.Positions.at(QStringLiteral("CASE_21"));
    grille.Grille->addWidget(BtnInfo, rang21, colonne21 + 1);

    BtnGenerer = BoutonVerre(this, QStringLiteral("BtnGenerer"), S("Générer la déclaration"), RougeRepos, RougeSurvol);
    BtnRetour = BoutonVerre(this, QStringLiteral("BtnRetour"), S("Retour"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnGenerer);
    boutons->addWidget(BtnRetour);

    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addLayout(titres.Grille);
    page->addWidget(grille.Zone, 1);
    page->addLayout(boutons);

    connect(BtnGenerer, &QPushButton::clicked, this, [this] { BtnGenererClick(); });
    connect(BtnRetour, &QPushButton::clicked, this, [this] { BtnRetourClick(); });
    connect(BtnInfo, &QPushButton::clicked, this, [] {
        MessageDlgInfo(S("Lorsque la CASE 21 (déduction forfaitaire) est renseignée, saisir dans la case 20 (déductions sur factures) uniquement le "
                         "montant de la TVA récupérable sur les produits destinés à la revente"));
    });
    // Registered last, once the labels and edits exist, since a call through this pointer writes
    // straight into them.
    md12_.VuePreparation = this;
    FrmDeclaTVA12 = this;
}

TFrmDeclaTVA12::~TFrmDeclaTVA12()
{
    // Cleared only when it still points here: another window may have registered since, and its
    // pointer must survive this one's end.
    if (md12_.VuePreparation == this)
        md12_.VuePreparation = nullptr;
    if (FrmDeclaTVA12 == this)
        FrmDeclaTVA12 = nullptr;
}

void TFrmDeclaTVA12::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Entreprise)
        LblEntreprise->setText(Entreprise->WEntRaisoc() + QStringLiteral(" (") + Entreprise->WNumTVA() + QStringLiteral(")"));
    const QString gestion = ParamGeneraux ? ParamGeneraux->WGestionTVA() : QString();
    if (gestion == QStringLiteral("D"))
        LblRegimeTVA->setText(S("Débit"));
    else if (gestion == QStringLiteral("E"))
        LblRegimeTVA->setText(QStringLiteral("Encaissement"));
    // Collected tax less deductible tax, carried credit and both instalments: 5000 - 3000 - 500 -
    // 400 - 400 leaves 700, shown as due. With 4000 collected the result is -300, shown as 300
    // under the credit caption, because the format's negative section has no minus. Zero counts as
    // due.
    const double solde = md_.TVACollectee - md_.TVADeductible - md_.CreditReporte - md_.AcompteJuillet - md_.AcompteDecembre;
    AfficherSolde(solde >= 0 ? S("TVA due") : S("Crédit de TVA disponible"), FormatFloat(QStringLiteral("### ##0.00;### ##0.00;0"), solde));
    const TDataSet& d = md12_.TblDeclaCA12;
    // The flat rate wins a tie: 300 in box 21 against 300 or 250 in box 20 gives true and shows
    // the edits, while 350 in box 20 gives false and shows the clickable amounts.
    md12_.AfficherDeductions(V(d, "CASE_21") >= V(d, "CASE_20"));
    binder_->Refresh();
}

void TFrmDeclaTVA12::AfficherSolde(const QString& Libelle, const QString& Montant)
{
    lblTVA->setText(Libelle);
    LblTVADue->setText(Montant);
}

// Exactly one set is visible at a time, as edits and labels share the same grid cells. The help
// button goes with the edits, because its text explains how to fill box 20 beside a flat rate.
void TFrmDeclaTVA12::AfficherDeductions(bool Forfait)
{
    for (QWidget* saisie : std::initializer_list<QWidget*>{EdCase20, EdCase21, BtnInfo})
        saisie->setVisible(Forfait);
    for (QWidget* montant : std::initializer_list<QWidget*>{LblCase20, LblCase21})
        montant->setVisible(!Forfait);
}

// The tests go from fixed answers to queries: box 21 and the assimilated taxes get a message
// without touching the database, and the rest is looked up by Detail.
void TFrmDeclaTVA12::DetailCase(const QString& Champ)
{
    if (Champ == QStringLiteral("CASE_21")) {
        MessageDlgInfo(S("La déduction forfaitaire est égale à 2% du montant des cases 03, 04, 4B, 4D, 5A, 06, 6C, 07, 08, 8B, 09 et 10. Si ce "
                         "montant est supérieur aux déductions sur factures, ce montant est pris en compte pour la TVA déductible"));
        return;
    }
    if (Assimilee(Champ)) {
        MessageDlgInfo(S("Non calculé dans cette version"));
        return;
    }
    const std::optional<TDetailCase> detail = Detail(Champ);
    // A box with neither a query nor an entry in SansDonnees, such as CASE_22, ignores the click.
    // One listed there goes on with trouve still false and gets the message about missing data.
    if (!detail && !SansDonnees.contains(Champ))
        return;
    double total = 0;
    bool trouve = false;
    if (detail && !ExecuterCommande([&] { trouve = md12_.DetailRubrique(detail->Requetes, detail->Base, total); }))
        return;
    if (!trouve) {
        MessageDlgInfo(S("Aucune donnée pour cette rubrique"));
        return;
    }
    // trouve becomes true only through the query above, which needs detail, so detail holds a
    // value whenever this line is reached.
    AfficherDetail(detail->Genre, this, md12_.CdsDetailRubrique, total);
}

// Always returns false, so a check can show its message, move the focus and stop the generation in
// one return statement. Without a control the focus is left alone.
bool TFrmDeclaTVA12::Refuser(const QString& Message, QWidget* Controle)
{
    MessageDlgErreur(Message);
    if (Controle)
        FocusControle(Controle);
    return false;
}

// Reads the record and not the edits, so the caller must have run UpdateRecord first. The order
// matters to the user: the first failing check is the one shown, amounts before dates.
bool TFrmDeclaTVA12::Controler()
{
    const TDataSet& d = md12_.TblDeclaCA12;
    QWidget* remboursement = findChild<QWidget*>(QStringLiteral("EdDM_D"));
    if (V(d, "DM_D") > V(d, "DM_C"))
        return Refuser(S("Le montant du remboursement de TVA pour la période en cours ne peut être supérieur au crédit de TVA (Demande de "
                         "remboursement - Case C), veuillez vérifier votre saisie"),
            remboursement);
    if (V(d, "DM_D") < 0)
        return Refuser(S("Le montant du remboursement de TVA ne peut être inférieur à 0, veuillez vérifier votre saisie"), remboursement);
    // Both sides are rounded to cents because sums of doubles carry tiny errors: 0.1 + 0.2 is not
    // equal to 0.3 unrounded, and a correct split of the credit would be refused.
    if (arrondi(V(d, "DM_E"), 2) != arrondi(V(d, "CASE_51") + V(d, "CASE_52"), 2))
        return Refuser(S("Le montant des crédits reportables (CASE 51 - prochaine déclaration) et (CASE 52 - prochains acomptes) doivent égaux au "
                         "montant du crédit reportable (CASE E - crédit reportable), veuillez vérifier votre saisie"),
            findChild<QWidget*>(QStringLiteral("EdCase51")));
    const TSQuery& liste = md_.TblListeDeclaTVA;
    // The period's end comes from the list row, while the declaration date comes from the CA12
    // record the user edits.
    const QDate fin = Champ(liste, "DATE_FIN").AsDateTime().date();
    const QDate declaration = Champ(d, "DATE_DECLARATION").AsDateTime().date();
    // The last day of the period itself passes; a period that ends tomorrow is refused.
    if (Aujourdhui() < fin)
        return Refuser(S("La date de fin ne peut être postérieure à la date du jour, veuillez vérifier votre saisie"));
    if (!declaration.isValid())
        return Refuser(S("La date de déclaration de la TVA est obligatoire, veuillez vérifier votre saisie"), EdDateDeclaration);
    // Equality is refused too: for a period ending 31/12/2023 the first date accepted is
    // 01/01/2024. The validity test must come before this comparison, so that an absent date gets
    // its own message.
    if (declaration <= fin)
        return Refuser(S("Vous ne pouvez pas positionner une date de déclaration antérieure à la date de fin de la période de TVA, veuillez vérifier "
                         "votre saisie"),
            EdDateDeclaration);
    Rouvrir(md_.QrRechExercice2);
    const QDate premier = Champ(md_.QrRechExercice2, "DATE_MIN").AsDateTime().date();
    const QDate dernier = Champ(md_.QrRechExercice2, "DATE_MAX").AsDateTime().date();
    md_.QrRechExercice2.Close();
    // An invalid DATE_MIN means no fiscal year was found, which is refused like a date outside the
    // bounds. Both bounds are accepted. Enregistrer looks the year up again by the date itself,
    // since it needs the ID.
    if (!premier.isValid() || declaration < premier || declaration > dernier)
        return Refuser(S("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre "
                         "déclaration"),
            EdDateDeclaration);
    return true;
}

void TFrmDeclaTVA12::BtnGenererClick()
{
    // Pushes what is typed into the record before the checks read it; a refusal here leaves the
    // window open on the edits.
    if (!binder_->UpdateRecord())
        return;
    bool controle = false;
    // controle starts false and is set only when Controler returns, so both a failed command and a
    // refused check stop here with the window still open.
    if (!ExecuterCommande([this, &controle] { controle = Controler(); }) || !controle)
        return;
    TSQuery& liste = md_.TblListeDeclaTVA;
    if (!MessageConfValidationTVA()) {
        Annuler({&liste});
    } else
        ExecuterCommande([this] { Enregistrer(); });
    // Confirmed or declined, the path comes through here: the returns window, when there is one,
    // is refreshed and this one closes.
    if (md_.VueDeclarations)
        md_.VueDeclarations->ActualiserDeclarations();
    accept();
}

// Puts the payment row of the return back to nothing paid, or appends one when none has its ID.
// The Post here is not the end: Enregistrer still has to pass the row to ValiderMisesAJour, or
// cancel it.
void TFrmDeclaTVA12::ReinitialiserPaiement()
{
    TSQuery& paiement = md_.TblListeDeclaTVARglt;
    const TSQuery& liste = md_.TblListeDeclaTVA;
    if (!paiement.Active())
        paiement.Open();
    if (paiement.Locate(QStringLiteral("ID"), Champ(liste, "ID").AsInteger())) {
        paiement.Edit();
        Champ(paiement, "DATE_PAIEMENT").Clear();
        Champ(paiement, "TYPE_RGLT").SetAsString(QStringLiteral("Paiement"));
        // The period is written as text, for example 01/01/2023 au 31/12/2023.
        Champ(paiement, "EXERCICE_FISCAL").SetAsString(Jour(liste, "DATE_DEBUT") + QStringLiteral(" au ") + Jour(liste, "DATE_FIN"));
        Champ(paiement, "MONTANT_REGLE").SetAsFloat(0);
        Champ(paiement, "MEMO").SetAsString(QString());
        Champ(paiement, "RBA_CODE").SetAsString(QString());
    } else
        paiement.Append();
    paiement.Post();
}

// The list row is edited before the transaction opens, so each way out on failure has to cancel
// it, or the row would keep its declared state in memory.
void TFrmDeclaTVA12::Enregistrer()
{
    TSQuery& d = md12_.TblDeclaCA12;
    TSQuery& liste = md_.TblListeDeclaTVA;
    const QDateTime declaration = Champ(d, "DATE_DECLARATION").AsDateTime();
    MettreEnEdition(liste);
    Champ(liste, "ETAT").SetAsString(S("Déclarée"));
    Champ(liste, "DATE_DECLARATION").SetValue(declaration);
    // Taken now because MONTANT_DU is overwritten below, while the choice between the three
    // outcomes must rest on the amount before generation.
    const bool du = V(liste, "MONTANT_DU") != 0;
    Rouvrir(md_.QrRechExercice, {{"DATE_DECLA", declaration}});
    const int exercice = md_.QrRechExercice.IsEmpty() ? 0 : Champ(md_.QrRechExercice, "ID").AsInteger();
    md_.QrRechExercice.Close();
    // A missing fiscal year blocks only a return with an amount due. With nothing due, the
    // procedure below receives 0 as EXERCICE.
    if (du && exercice == 0) {
        MessageDlgErreur(
            S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant de générer "
              "la déclararation de TVA"));
        Annuler({&liste});
        return;
    }
    try {
        // The posting and the rows of the return land together, or none of them.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        std::vector<std::pair<const char*, QVariant>> entrees{{"EXERCICE", exercice}, {"DATE_DEBUT", Champ(d, "DATE_DEBUT").AsDateTime()},
            {"DATE_FIN", Champ(d, "DATE_FIN").AsDateTime()}, {"DATE_DECLARATION", declaration}, {"NATURE", S("TVA déclarée")},
            {"WMNT_CASE_AC1", V(d, "CASE_AC1_A")}, {"WMNT_CASE_AC2", V(d, "CASE_AC2_A")}, {"WMNT_DM_D", V(d, "DM_D")}, {"ID_TVA", V(d, "ID")}};
        // For these the parameter name is the field name behind WMNT_, so cutting five characters
        // turns WMNT_CASE_19 into CASE_19. WMNT_CASE_AC1 and WMNT_CASE_AC2 are set above because
        // their fields end in _A.
        for (const char* montant : {"WMNT_CASE_19_NA", "WMNT_CASE_19", "WMNT_CASE_26_NA", "WMNT_CASE_26", "WMNT_CASE_14", "WMNT_CASE_14T",
                 "WMNT_CASE_15", "WMNT_CASE_20", "WMNT_CASE_21", "WMNT_CASE_22", "WMNT_CASE_49", "WMNT_CASE_56", "WMNT_CASE_17", "WMNT_CASE_18",
                 "WMNT_CASE_AD", "WMNT_CASE_24", "WMNT_CASE_25", "WMNT_CASE_AE"})
            entrees.push_back({montant, d.FieldByName(QString::fromLatin1(montant).mid(5)).AsFloat()});
        ExecuterProcedure(md12_.SpTransfertComptaTVA, entrees);
        MettreEnEdition(d);
        const auto declaree = [&d](double Solde) {
            Champ(d, "ETAT_DECLARATION").SetAsString(QStringLiteral("D"));
            Champ(d, "PAIEMENT_DECLARATION").SetAsFloat(0);
            Champ(d, "SOLDE_DECLARATION").SetAsFloat(Solde);
        };
        // Three outcomes follow. An amount due with a credit in DM_C closes the list row with that
        // credit as its balance. An amount due without one takes box 56: if MONTANT_DU was 1200
        // and the box says 1180, both rows get 1180. With nothing due the return is marked
        // declared and paid, with a balance of 0.
        if (du && V(d, "DM_C") > 0) {
            Champ(liste, "ETAT").SetAsString(S("Déclarée et payée"));
            Champ(liste, "MONTANT_DU").SetAsFloat(0);
            Champ(liste, "SOLDE").SetAsFloat(V(d, "DM_C"));
            Champ(liste, "PAIEMENT").SetAsFloat(0);
            ReinitialiserPaiement();
        } else if (du) {
            // What is due is what the form says to pay, box 56.
            declaree(V(d, "CASE_56"));
            Champ(liste, "MONTANT_DU").SetAsFloat(V(d, "CASE_56"));
            Champ(liste, "SOLDE").SetAsFloat(V(d, "CASE_56"));
        } else {
            {
                // The inner braces bound the life of this object: the validators of the two dates
                // are cut while the list's period is copied in, and are back before declaree
                // writes the other fields.
                const TValidateursCoupes periode(d, {"DATE_DEBUT", "DATE_FIN"});
                Champ(d, "DATE_DEBUT").SetValue(Champ(liste, "DATE_DEBUT").Value());
                Champ(d, "DATE_FIN").SetValue(Champ(liste, "DATE_FIN").Value());
            }
            declaree(0);
            Champ(liste, "ETAT").SetAsString(S("Déclarée et payée"));
            ReinitialiserPaiement();
        }
        d.Post();
        md_.PosterListeGroupee();
        // A false result is turned into an exception so that it takes the same way out as a
        // database error. The guard is destroyed while the stack unwinds, before the handler opens
        // its message box.
        if (!ValiderMisesAJour(transaction, {&d, &md_.TblListeDeclaTVARglt, &liste}))
            throw std::runtime_error("the return's rows were not written");
    } catch (const std::exception&) {
        MessageDlgErreur(S("Une erreur s'est produite lors de la génération de la déclaration de la TVA"));
        Annuler({&d, &md_.TblListeDeclaTVARglt, &liste});
    }
}

// Without a returns window there is no header to update, and the edits are simply cancelled.
void TFrmDeclaTVA12::BtnRetourClick()
{
    if (TVueDeclarationsTVA* vue = md_.VueDeclarations) {
        // The year of the period's start gives both search dates: a start on 01/01/2023 looks for
        // instalments at 01/07/2023 and 01/12/2023. The searches run before the two instalments
        // are read from md_.
        const int annee = Champ(md12_.TblDeclaCA12, "DATE_DEBUT").AsDateTime().date().year();
        ExecuterCommande([this, annee] {
            md12_.RechercheAcompteJuillet(false, QDate(annee, 7, 1));
            md12_.RechercheAcompteDecembre(false, QDate(annee, 12, 1));
        });
        const double acomptes = md_.AcompteJuillet + md_.AcompteDecembre;
        // The balance is rounded to whole euros once, after the subtraction, and the header
        // amounts each on their own, so they can differ by a euro: 100.40 - 50.60 gives 50, beside
        // 100 and 51.
        const double solde = arrondi(md_.TVACollectee - md_.TVADeductible - md_.CreditReporte - acomptes, 0);
        // No minus for a negative balance, since the caption already calls it a credit.
        const QString format = QStringLiteral("### ##0.00 €;### ##0.00 €;0 €");
        vue->EcrireAcomptes(FormatFloat(format, arrondi(acomptes, 0)));
        const TDataSet& liste = md_.TblListeDeclaTVA;
        vue->EcrireEntete(solde > 0 ? S("TVA due pour la période") : S("Crédit TVA pour la période"), FormatFloat(format, solde),
            FormatFloat(FormatEntete, arrondi(md_.TVACollectee, 0)), FormatFloat(FormatEntete, arrondi(md_.TVADeductible, 0)),
            FormatFloat(FormatEntete, arrondi(md_.CreditReporte, 0)), Jour(liste, "DATE_DEBUT") + QStringLiteral(" au ") + Jour(liste, "DATE_FIN"));
    }
    // What was typed and not generated is not kept.
    Annuler({&md12_.TblDeclaCA12});
    reject();
}

// The parameters are not read: the window fetches its modules through ModuleDeclaration. They are
// there because the returns window calls this through a slot of that signature.
void PreparerDeclaTVACA12(QWidget*, TMdDeclaTVA&, TMdDeclaTVACA12&)
{
    CreerFicheSelect(FrmDeclaTVA12);
}
