/*
 * Shows the ACRE rates by year and edits one year, with a single list class and a single entry
 * class laid out from a TSchemaAccre. The scheme's number of periods drives the grid columns, the
 * headings and the edits. The list creates the TMdAccre and passes it to the entry form, so both
 * work on the same row. When the list opens, it dates each period from the company's activity
 * start and the end dates the module gives. OuvrirAccre picks which of the two global windows to
 * create.
 */
#include "FAccre.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "Horloge.h"
#include "Legende.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const Titre = "Taux de cotisations (ACRE) liés à votre activité déclarée";

// The heading of each period, by the number of periods of the scheme.
QStringList Entetes(const TSchemaAccre& Schema)
{
    // One period gets its own heading and any other count gets all three. A scheme may not have
    // more than three periods, because the entry form indexes this list by period number less one.
    if (Schema.Periodes == 1)
        return {QStringLiteral("Première année")};
    return {QStringLiteral("Première période"), QStringLiteral("Seconde période"), QStringLiteral("Troisième période")};
}

// The year, then the four rates of each period under their headings.
std::vector<std::pair<QString, QString>> ColonnesListe(const TSchemaAccre& Schema)
{
    std::vector<std::pair<QString, QString>> colonnes{{QStringLiteral("ANNEE"), QStringLiteral("Année")}};
    for (int periode = 1; periode <= Schema.Periodes; ++periode) {
        // The names must come in the order of these titles, four at most, since the loop runs over
        // the names and indexes the titles. With four a period, three periods give 1 + 3 x 4 = 13
        // columns.
        const QStringList noms = TMdAccre::ColonnesPeriode(periode);
        const QStringList titres{periode == 1 ? QStringLiteral("Marchandises\nTx. Cotis.") : QStringLiteral("Marchandises\nTx. Cotis"),
            QStringLiteral("Marchandises\nTx. Imp *"), QStringLiteral("Services\nTx. Cotis"), QStringLiteral("Services\nTx. Imp *")};
        for (int i = 0; i < noms.size(); ++i)
            colonnes.emplace_back(noms[i], titres[i]);
    }
    return colonnes;
}

// A null date gives an empty string.
QString Jour(const QDate& Date)
{
    return Date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The scheme picks the window's name and which global, MdAccre or MdAccre_2020, receives the new
// module, so opening one scheme leaves the other's pointer alone.
TFrmListeAccre::TFrmListeAccre(const TSchemaAccre& Schema, QWidget* parent)
    : TFrmListeAnnuelle(Schema.Periodes == 1 ? QStringLiteral("FrmACCRE_2020") : QStringLiteral("FrmAccre"), QString::fromUtf8(Titre),
        QStringLiteral("DbgBanque"), new TMdAccre(Schema), ColonnesListe(Schema), parent)
{
    (Schema.Periodes == 1 ? MdAccre_2020 : MdAccre) = Md();
    BtnFermer->setObjectName(QStringLiteral("BtnQuitter"));
    BtnValDefaut = BoutonVerre(this, QStringLiteral("BtnValDefaut"), QStringLiteral("Valeurs par défaut"), GrisRepos, GrisSurvol);
    connect(BtnValDefaut, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Md()->ValeursParDefaut(); }, Md()->QrAccre); });

    auto* periodes = new QHBoxLayout;
    int numero = 1;
    // One date label per heading, in period order. They stay empty until AfficherPeriodes fills
    // them by the same index.
    for (const QString& entete : Entetes(Schema)) {
        auto* colonne = new QVBoxLayout;
        auto* titre = new QLabel(QStringLiteral("<b>%1</b>").arg(entete), this);
        auto* dates = new QLabel(this);
        dates->setObjectName(QStringLiteral("LblPeriode%1").arg(numero++));
        colonne->addWidget(titre);
        colonne->addWidget(dates);
        periodes->addLayout(colonne);
        LblPeriodes.push_back(dates);
    }
    periodes->addStretch();
    periodes->addWidget(BtnValDefaut);
    Entete->addLayout(periodes);

    auto* note = new QLabel(QStringLiteral("N.B. : Les dates affichées sont calculées par rapport à votre date de début d'activité<br>"
                                           "* Taux applicable en cas de prélèvement libératoire de l'impôt"),
        this);
    note->setObjectName(QStringLiteral("LblNB"));
    // Under the grid, above the buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, note);
    TaillerFenetre(*this, {900, 480});
}

TMdAccre* TFrmListeAccre::Md() const
{
    // The constructor hands the base class a TMdAccre, which makes this downcast valid.
    return static_cast<TMdAccre*>(Module);
}

void TFrmListeAccre::Ouvrir()
{
    Md()->RemplirSiVide();
    AfficherPeriodes();
}

void TFrmListeAccre::AfficherPeriodes()
{
    const std::vector<QDate> fins = Md()->FinsPeriodes();
    QDate debut = Entreprise ? Entreprise->WDtDebutAct().date() : QDate();
    // Each period starts the day after the previous one ends: an end on 31 December makes the next
    // label begin on 1 January. The loop stops at the shorter of the two lists.
    for (size_t i = 0; i < LblPeriodes.size() && i < fins.size(); ++i) {
        LblPeriodes[i]->setText(QStringLiteral("Du ") + Jour(debut) + QStringLiteral(" au ") + Jour(fins[i]));
        debut = fins[i].addDays(1);
    }
    Md()->SignalerExpiration(fins, Maintenant());
}

void TFrmListeAccre::OuvrirSaisie()
{
    TFrmSaisieAccre(Md(), this).exec();
}

void TFrmListeAccre::Supprimer()
{
    Md()->Supprimer();
}

bool TFrmListeAccre::SuppressionPossible() const
{
    return Md()->SuppressionPossible();
}

void OuvrirAccre()
{
    // The addresses are compared, so SchemaActivite must return a reference to SchemaAccre itself
    // and not to a copy. Without a company the choice is made on a null date.
    if (&SchemaActivite(Entreprise ? Entreprise->WDtDebutAct().date() : QDate()) == &SchemaAccre)
        CreerFicheSelect(FrmAccre);
    else
        CreerFicheSelect(FrmACCRE_2020);
}

TFrmSaisieAccre::TFrmSaisieAccre(TMdAccre* Module_, QWidget* parent)
    : TFrmSaisieAnnuelle(Module_->Schema.Periodes == 1 ? QStringLiteral("FrmAjoutModAccre_2020") : QStringLiteral("FrmAjoutModACCRE"),
        QStringLiteral("Ajout/Modification des taux de l'ACRE selon votre activité déclarée"), Module_, parent)
    , md_(Module_)
{
    EdAnnee->setToolTip(QStringLiteral("Saisir l'année d'application des taux"));
    auto* annee = new QHBoxLayout;
    annee->addWidget(new QLabel(QStringLiteral("Année *"), this));
    annee->addWidget(EdAnnee);
    annee->addStretch();
    // A scheme without DefautAnnee gets no button and BtnValDefaut stays null, so it must be
    // tested before use.
    if (md_->Schema.DefautAnnee) {
        BtnValDefaut = BoutonVerre(this, QStringLiteral("BtnValDefaut"), QStringLiteral("Valeurs par défaut"), GrisRepos, GrisSurvol);
        // Push buttons in a dialog are auto-default: Enter in an edit could otherwise press this
        // one and load the defaults.
        BtnValDefaut->setAutoDefault(false);
        connect(BtnValDefaut, &QPushButton::clicked, this, [this] {
            ExecuterCommande([this] { md_->ValeursParDefautAnnee(); }, md_->QrAccre);
            MajAnnee();
        });
        annee->addWidget(BtnValDefaut);
    }
    Corps->addLayout(annee);

    const std::pair<const char*, const char*> activites[]
        = {{"Biens", "ACRE (Activités de vente de biens)"}, {"Serv", "ACRE (Activités de services)"}};
    for (const auto& [activite, legende] : activites) {
        const QString nom = QString::fromLatin1(activite);
        const QString colonne = nom == QStringLiteral("Biens") ? QStringLiteral("BIENS") : QStringLiteral("SERV");
        auto* boite = new QGroupBox(this);
        boite->setObjectName(QStringLiteral("GB") + nom);
        DefinirLegende(boite, QString::fromUtf8(legende));
        auto* grille = new QGridLayout(boite);
        const QStringList entetes = Entetes(md_->Schema);
        for (int periode = 1; periode <= md_->Schema.Periodes; ++periode)
            grille->addWidget(new QLabel(entetes[periode - 1], boite), 0, periode);
        QList<QWidget*> cotisations, impots;
        // The edits are created period by period, contribution then tax, which sets Qt's default
        // tab order; the rows are laid out by rate only afterwards. Goods in period 2 give
        // EdBiensTxCot2 on BIENS_TX_COT_2.
        for (int periode = 1; periode <= md_->Schema.Periodes; ++periode) {
            const QString bulle = periode == 1 ? QStringLiteral("Jusqu’à la fin du 3ième trimestre civil qui suit le début d'activité")
                                               : QStringLiteral("Les 4 trimestres suivants");
            cotisations << Saisie(
                QStringLiteral("Ed%1TxCot%2").arg(nom).arg(periode), QStringLiteral("%1_TX_COT_%2").arg(colonne).arg(periode), 0, bulle, boite);
            impots << Saisie(
                QStringLiteral("Ed%1TxImp%2").arg(nom).arg(periode), QStringLiteral("%1_TX_IMP_%2").arg(colonne).arg(periode), 0, bulle, boite);
        }
        const std::pair<QString, QList<QWidget*>> lignes[]
            = {{QStringLiteral("Taux cotisations sociales (%)"), cotisations}, {QStringLiteral("Taux d'imposition (%)"), impots}};
        for (const auto& [libelle, edits] : lignes) {
            // Read once so that the label and its edits share a row. The headings fill row 0, so
            // the first rates go to row 1.
            const int rang = grille->rowCount();
            grille->addWidget(new QLabel(libelle, boite), rang, 0);
            for (int i = 0; i < edits.size(); ++i)
                grille->addWidget(edits[i], rang, i + 1);
            // Changement appends at the bottom of the grid, so it must run before the income-tax
            // row is added to land right under the contribution rate.
            if (md_->Schema.Periodes == 1 && edits == cotisations)
                Changement(grille, nom, QStringLiteral("%1_TX_COT_1").arg(colonne), QStringLiteral("%1_TX_COT_CHGT").arg(colonne));
        }
        Corps->addWidget(boite);
    }
    TaillerFenetre(*this, sizeHint());
}
