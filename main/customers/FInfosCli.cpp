/*
 * Builds the card once and fills it again each time it is shown. The tables Groupes and Telephones
 * drive both halves: the constructor names a label after each entry, and Afficher finds the labels
 * by those same names. Afficher takes the code from the current row of MdClient->TblClient and
 * reopens the five detail queries with it, so MdClient must exist before the window is built. The
 * contact grid and its navigation buttons work directly on the shared TblContactCli query.
 */
#include "FInfosCli.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MClient.h"
#include "ModeleClients.h"
#include "Navigation.h"
#include "TailleEcran.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The address groups: the label names start with their prefix, the columns end with the suffix.
struct Groupe {
    const char* titre;
    // Forms object names in both the constructor and Afficher: "Fact" gives the box "GbFact" and
    // labels such as "LblFactAdr1".
    const char* prefixe;
    // Added to the column name when a value is read: "CLI_ADR1" becomes "CLI_ADR1_FACT" for
    // billing and stays "CLI_ADR1" for the other two.
    const char* suffixe;
};
// The order is billing, delivery, head office. Afficher pairs these entries by index with its own
// array of queries, so a change of order here has to be made there too.
const Groupe Groupes[] = {{"Adresse de facturation", "Fact", "_FACT"}, {"Adresse de livraison", "Liv", ""}, {"Adresse du siège", "Siege", ""}};

// Each entry holds the caption, the column of the prefix and the column of the number. The last
// one also names the label, as in "LblCLI_FAX", so renaming a column renames its label.
const char* const Telephones[][3]
    = {{"Téléphone", "CLI_PREF_TEL", "CLI_TEL_FIXE"}, {"Fax", "CLI_PREF_FAX", "CLI_FAX"}, {"Portable", "CLI_PREF_PORT", "CLI_PORT"}};

// A customer may have no row in a detail query; the field is then not read and the label is left
// blank.
QString Valeur(const TDataSet& Ligne, const QString& Colonne)
{
    return Ligne.IsEmpty() ? QString() : Ligne.FieldByName(Colonne).AsString();
}

// Trims the parts and drops the blank ones, so no stray space remains: "75001" and " Paris " give
// "75001 Paris", while an empty code and "Paris" give just "Paris".
QString Joindre(const QStringList& Parties)
{
    QStringList pleines;
    for (const QString& p : Parties)
        if (!p.trimmed().isEmpty())
            pleines << p.trimmed();
    return pleines.join(QLatin1Char(' '));
}

} // namespace

TFrmInfosCli::TFrmInfosCli(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInfosCli"));
    setWindowTitle(QStringLiteral("Informations client"));
    FrmInfosCli = this;
    // The object name matters as much as the label, since Ligne finds it by that name alone. The
    // text can be selected with the mouse so that it can be copied from this read-only card.
    const auto etiquette = [this](QWidget* parent, const QString& nom) {
        auto* l = new QLabel(parent);
        l->setObjectName(nom);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };

    auto* adresses = new QHBoxLayout;
    for (const Groupe& g : Groupes) {
        auto* boite = new QGroupBox(QString::fromUtf8(g.titre), this);
        boite->setObjectName(QStringLiteral("Gb") + QString::fromUtf8(g.prefixe));
        auto* lignes = new QFormLayout(boite);
        const QString p = QStringLiteral("Lbl") + QString::fromUtf8(g.prefixe);
        lignes->addRow(QStringLiteral("Adresse"), etiquette(boite, p + QStringLiteral("Adr1")));
        lignes->addRow(QString(), etiquette(boite, p + QStringLiteral("Adr2")));
        lignes->addRow(QStringLiteral("Lieu dit"), etiquette(boite, p + QStringLiteral("LieuDit")));
        lignes->addRow(QStringLiteral("Boite postale"), etiquette(boite, p + QStringLiteral("BP")));
        lignes->addRow(QStringLiteral("C.P. / Ville"), etiquette(boite, p + QStringLiteral("CPVille")));
        lignes->addRow(QStringLiteral("Pays"), etiquette(boite, p + QStringLiteral("Pays")));
        adresses->addWidget(boite);
    }
    auto* complements = new QGroupBox(QStringLiteral("Complément d'informations"), this);
    complements->setObjectName(QStringLiteral("GbComplements"));
    auto* lignes = new QFormLayout(complements);
    for (const auto& t : Telephones)
        lignes->addRow(QString::fromUtf8(t[0]), etiquette(complements, QStringLiteral("Lbl") + QString::fromUtf8(t[2])));
    lignes->addRow(QStringLiteral("Site Web"), etiquette(complements, QStringLiteral("LblSiteWeb")));
    lignes->addRow(QStringLiteral("Activité"), etiquette(complements, QStringLiteral("LblActivite")));

    // The grid, its model and the navigation share the data module's query instead of a private
    // one, so moving in this window moves TblContactCli itself.
    TSQuery& contacts = MdClient->TblContactCli;
    const QStringList colonnes = {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_FONCTION"), QStringLiteral("CLI_MAIL"),
        QStringLiteral("CLI_TEL"), QStringLiteral("CLI_FAX"), QStringLiteral("CLI_PORT")};
    auto* source = new DataSetModel(&contacts, this);
    source->SetColumns(colonnes,
        {QStringLiteral("Interlocuteur"), QStringLiteral("Fonction"), QStringLiteral("Mail"), QStringLiteral("Téléphone"), QStringLiteral("Fax"),
            QStringLiteral("Portable")});
    auto* modele = new TModeleClients(-1, this);
    modele->setSourceModel(source);
    DbgContactCli = new TGrille(QStringLiteral("DbgContactCli"), &contacts, modele, this);
    DbgContactCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Navigation = new TNavigation(&contacts, this);
    Navigation->BtnFirst->setToolTip(QStringLiteral("Premier enregistrement"));
    Navigation->BtnPrec->setToolTip(QStringLiteral("Enregistrement précédent"));
    Navigation->BtnSuiv->setToolTip(QStringLiteral("Enregistrement suivant"));
    Navigation->BtnLast->setToolTip(QStringLiteral("Dernier enregistrement"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(adresses);
    page->addWidget(complements);
    page->addWidget(DbgContactCli, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 560});
}

TFrmInfosCli::~TFrmInfosCli()
{
    // The global is cleared only if it still points here; a card built later has put its own
    // address in it, which must survive the end of this one.
    if (FrmInfosCli == this)
        FrmInfosCli = nullptr;
}

QLabel* TFrmInfosCli::Ligne(const QString& Nom) const
{
    // The search goes down through the group boxes. It returns null for an unknown name, and
    // Afficher uses the result without a test, so each name it builds must match one given in the
    // constructor.
    return findChild<QLabel*>(Nom);
}

void TFrmInfosCli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reading at each show rather than in the constructor makes the card follow the customer that
    // is current when it opens.
    Afficher();
}

void TFrmInfosCli::Afficher()
{
    TMdClient& m = *MdClient;
    // With no current customer the code is empty, and the detail queries are still reopened with
    // it, which replaces the rows of the customer shown before.
    const QString code = m.TblClient.IsEmpty() ? QString() : m.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    // Each query is closed before its parameter changes, then opened again to select the rows of
    // the new code. TblClient is not in the list: it supplies the code and keeps its position.
    for (TSQuery* ligne : {&m.TblCliAdr, &m.TblCliAdrSiege, &m.TblCliAdrFact, &m.TblCliTel, &m.TblContactCli}) {
        ligne->Close();
        ligne->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(code);
        ligne->Open();
    }
    // Same order as Groupes: index 0 reads the billing query with the "_FACT" suffix, 1 the
    // delivery query and 2 the head office query.
    const TSQuery* lignes[] = {&m.TblCliAdrFact, &m.TblCliAdr, &m.TblCliAdrSiege};
    for (int i = 0; i < 3; ++i) {
        const TSQuery& l = *lignes[i];
        const QString p = QStringLiteral("Lbl") + QString::fromUtf8(Groupes[i].prefixe);
        const auto colonne = [&](const char* nom) { return Valeur(l, QString::fromUtf8(nom) + QString::fromUtf8(Groupes[i].suffixe)); };
        Ligne(p + QStringLiteral("Adr1"))->setText(colonne("CLI_ADR1"));
        Ligne(p + QStringLiteral("Adr2"))->setText(colonne("CLI_ADR2"));
        Ligne(p + QStringLiteral("LieuDit"))->setText(colonne("CLI_LIEU_DIT"));
        Ligne(p + QStringLiteral("BP"))->setText(colonne("CLI_BP"));
        Ligne(p + QStringLiteral("CPVille"))->setText(Joindre({colonne("CLI_CP"), colonne("CLI_VILLE")}));
        Ligne(p + QStringLiteral("Pays"))->setText(colonne("CLI_PAYS"));
    }
    for (const auto& t : Telephones)
        Ligne(QStringLiteral("Lbl") + QString::fromUtf8(t[2]))
            ->setText(Joindre({Valeur(m.TblCliTel, QString::fromUtf8(t[1])), Valeur(m.TblCliTel, QString::fromUtf8(t[2]))}));
    Ligne(QStringLiteral("LblSiteWeb"))->setText(Valeur(m.TblClient, QStringLiteral("CLI_SITE_WEB")));
    Ligne(QStringLiteral("LblActivite"))->setText(Valeur(m.TblClient, QStringLiteral("CLI_ACTIVITE")));
    // The contact query has just been reopened, so it is put on its first row before the
    // navigation buttons are brought up to date with that position.
    m.TblContactCli.First();
    Navigation->MajNavigation();
}
