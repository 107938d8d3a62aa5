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

QString S(const char* texte)
{
    return QString::fromUtf8(texte);
}

// The address groups: the label names start with their prefix, the columns end with the suffix.
struct Groupe {
    const char* titre;
    const char* prefixe;
    const char* suffixe;
};
const Groupe Groupes[] = {{"Adresse de facturation", "Fact", "_FACT"}, {"Adresse de livraison", "Liv", ""}, {"Adresse du siège", "Siege", ""}};

const char* const Telephones[][3]
    = {{"Téléphone", "CLI_PREF_TEL", "CLI_TEL_FIXE"}, {"Fax", "CLI_PREF_FAX", "CLI_FAX"}, {"Portable", "CLI_PREF_PORT", "CLI_PORT"}};

QString Valeur(const TDataSet& Ligne, const QString& Colonne)
{
    return Ligne.IsEmpty() ? QString() : Ligne.FieldByName(Colonne).AsString();
}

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
    setObjectName(S("FrmInfosCli"));
    setWindowTitle(S("Informations client"));
    FrmInfosCli = this;
    const auto etiquette = [this](QWidget* parent, const QString& nom) {
        auto* l = new QLabel(parent);
        l->setObjectName(nom);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };

    auto* adresses = new QHBoxLayout;
    for (const Groupe& g : Groupes) {
        auto* boite = new QGroupBox(S(g.titre), this);
        boite->setObjectName(S("Gb") + S(g.prefixe));
        auto* lignes = new QFormLayout(boite);
        const QString p = S("Lbl") + S(g.prefixe);
        lignes->addRow(S("Adresse"), etiquette(boite, p + S("Adr1")));
        lignes->addRow(QString(), etiquette(boite, p + S("Adr2")));
        lignes->addRow(S("Lieu dit"), etiquette(boite, p + S("LieuDit")));
        lignes->addRow(S("Boite postale"), etiquette(boite, p + S("BP")));
        lignes->addRow(S("C.P. / Ville"), etiquette(boite, p + S("CPVille")));
        lignes->addRow(S("Pays"), etiquette(boite, p + S("Pays")));
        adresses->addWidget(boite);
    }
    auto* complements = new QGroupBox(S("Complément d'informations"), this);
    complements->setObjectName(S("GbComplements"));
    auto* lignes = new QFormLayout(complements);
    for (const auto& t : Telephones)
        lignes->addRow(S(t[0]), etiquette(complements, S("Lbl") + S(t[2])));
    lignes->addRow(S("Site Web"), etiquette(complements, S("LblSiteWeb")));
    lignes->addRow(S("Activité"), etiquette(complements, S("LblActivite")));

    TSQuery& contacts = MdClient->TblContactCli;
    const QStringList colonnes = {S("CLI_INTERLOCUTEUR"), S("CLI_FONCTION"), S("CLI_MAIL"), S("CLI_TEL"), S("CLI_FAX"), S("CLI_PORT")};
    auto* source = new DataSetModel(&contacts, this);
    source->SetColumns(colonnes, {S("Interlocuteur"), S("Fonction"), S("Mail"), S("Téléphone"), S("Fax"), S("Portable")});
    auto* modele = new TModeleClients(-1, -1, this);
    modele->setSourceModel(source);
    DbgContactCli = new TGrille(S("DbgContactCli"), &contacts, modele, this);
    DbgContactCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Navigation = new TNavigation(&contacts, this);
    Navigation->BtnFirst->setToolTip(S("Premier enregistrement"));
    Navigation->BtnPrec->setToolTip(S("Enregistrement précédent"));
    Navigation->BtnSuiv->setToolTip(S("Enregistrement suivant"));
    Navigation->BtnLast->setToolTip(S("Dernier enregistrement"));
    BtnFermer = BoutonVerre(this, S("BtnFermer"), S("Fermer"), GrisRepos, GrisSurvol, S("Fermer la fenêtre"));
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
    if (FrmInfosCli == this)
        FrmInfosCli = nullptr;
}

QLabel* TFrmInfosCli::Ligne(const QString& Nom) const
{
    return findChild<QLabel*>(Nom);
}

void TFrmInfosCli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Afficher();
}

void TFrmInfosCli::Afficher()
{
    TMdClient& m = *MdClient;
    const QString code = m.TblClient.IsEmpty() ? QString() : m.TblClient.FieldByName(S("CLI_CODE")).AsString();
    for (TSQuery* ligne : {&m.TblCliAdr, &m.TblCliAdrSiege, &m.TblCliAdrFact, &m.TblCliTel, &m.TblContactCli}) {
        ligne->Close();
        ligne->ParamByName(S("CLI_CODE")).SetAsString(code);
        ligne->Open();
    }
    const TSQuery* lignes[] = {&m.TblCliAdrFact, &m.TblCliAdr, &m.TblCliAdrSiege};
    for (int i = 0; i < 3; ++i) {
        const TSQuery& l = *lignes[i];
        const QString p = S("Lbl") + S(Groupes[i].prefixe);
        const auto colonne = [&](const char* nom) { return Valeur(l, S(nom) + S(Groupes[i].suffixe)); };
        Ligne(p + S("Adr1"))->setText(colonne("CLI_ADR1"));
        Ligne(p + S("Adr2"))->setText(colonne("CLI_ADR2"));
        Ligne(p + S("LieuDit"))->setText(colonne("CLI_LIEU_DIT"));
        Ligne(p + S("BP"))->setText(colonne("CLI_BP"));
        Ligne(p + S("CPVille"))->setText(Joindre({colonne("CLI_CP"), colonne("CLI_VILLE")}));
        Ligne(p + S("Pays"))->setText(colonne("CLI_PAYS"));
    }
    for (const auto& t : Telephones)
        Ligne(S("Lbl") + S(t[2]))->setText(Joindre({Valeur(m.TblCliTel, S(t[1])), Valeur(m.TblCliTel, S(t[2]))}));
    Ligne(S("LblSiteWeb"))->setText(Valeur(m.TblClient, S("CLI_SITE_WEB")));
    Ligne(S("LblActivite"))->setText(Valeur(m.TblClient, S("CLI_ACTIVITE")));
    m.TblContactCli.First();
    Navigation->MajNavigation();
}
