#include "FEntites.h"

#include "LogosEntreprise.h"
#include "OutilsDonnees.h"
#include "RemplacementLogo.h"

#include "AppSettings.h"
#include "EditeurMentions.h"
#include "FieldBinder.h"
#include "MParametrage.h"
#include "Messages.h"
#include "ServicesPrincipale.h"
#include "UPaiCom1.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using donnees::Champ;

namespace {

const QString Titres[] = {
    QStringLiteral("Entité"),
    QStringLiteral("Entité - Etape 2 - Sélectionner votre logo et les couleurs de vos documents"),
    QStringLiteral("Mentions légales des factures"),
    QStringLiteral("Mentions légales des devis"),
    QStringLiteral("Mentions légales bons de commande"),
};

// The seven document kinds: caption, colour column and the identifier of their custom colour.
struct Genre {
    const char* titre;
    const char* colonne;
    int perso;
};
const Genre Genres[] = {
    {"Couleur Facture *", "ID_COULEUR_FACT", 5},
    {"Couleur Rarod *", "ID_COULEUR_DEV", 6},
    {"Couleur acompte *", "ID_COULEUR_ACP", 7},
    {"Couleur avoirs sur factures *", "ID_COULEUR_AAV", 9},
    {"Couleur avoirs sur d'acomptes *", "ID_COULEUR_AAC", 8},
    {"Couleur Bon de commande", "ID_COULEUR_BDC", 10},
    {"Couleur Bon de commande fournisseur", "ID_COULEUR_BDC_FOU", 11},
};
constexpr int Perso = 5; // index of the "Perso." choice among the six

TField& ChampEntite(TMdParametrage& md, const char* c)
{
    return Champ(md.QrEntites, c);
}

} // namespace

TFrmEntites::TFrmEntites(TMdParametrage& Module, bool Creation, QWidget* parent)
    : TAssistantEtapes(QStringLiteral("FrmEntites"), Module.QrEntites, parent)
    , md_(Module)
    , creation_(Creation)
    , binder_(new TFieldBinder(&Module.DsEntites, this))
{
    Construire();
    Montrer(0);
}

void TFrmEntites::Construire()
{
    auto* identite = new QGroupBox(QStringLiteral("Entité"));
    identite->setObjectName(QStringLiteral("FrmEntite1"));
    auto* f = new QFormLayout(identite);
    const auto edit = [identite](const char* nom) {
        auto* e = new QLineEdit(identite);
        e->setObjectName(QLatin1String(nom));
        return e;
    };
    EdEntiteRaisoc = edit("EdEntiteRaisoc");
    EdEntMail = edit("EdEntMail");
    EdEntWeb = edit("EdEntWeb");
    EdLig1 = edit("EdLig1");
    EdLig2 = edit("EdLig2");
    EdLig3 = edit("EdLig3");
    f->addRow(QStringLiteral("Nom commercial"), EdEntiteRaisoc);
    f->addRow(QStringLiteral("E-mail"), EdEntMail);
    f->addRow(QStringLiteral("Site internet"), EdEntWeb);
    f->addRow(QStringLiteral("Complément d'info. ligne 1"), EdLig1);
    f->addRow(QStringLiteral("Complément d'info. ligne 2"), EdLig2);
    f->addRow(QStringLiteral("Complément d'info. ligne 3"), EdLig3);
    const std::pair<QLineEdit*, const char*> liens[] = {{EdEntiteRaisoc, "ENTITE_RAISOC"}, {EdEntMail, "ENT_MAIL"}, {EdEntWeb, "ENT_WEB"},
        {EdLig1, "ENTETE_FACT_LIG1"}, {EdLig2, "ENTETE_FACT_LIG2"}, {EdLig3, "ENTETE_FACT_LIG3"}};
    for (const auto& [e, c] : liens)
        binder_->Bind(e, QLatin1String(c));
    EdEntiteRaisoc->installEventFilter(this);
    Etapes->addWidget(identite);
    Etapes->addWidget(PageCouleurs());

    const std::tuple<TEditeurMentions**, const char*, const char*, const char*> mentions[] = {
        {&RvePiedFact, "RvePiedFact", "PIED_FACT", "FrmEntite3"},
        {&RvePiedDevis, "RvePiedDevis", "PIED_DEVIS", "FrmEntite4"},
        {&RvePiedBdC, "RvePiedBdC", "PIED_BDC", "FrmEntite5"},
    };
    for (const auto& [editeur, nom, colonne, page] : mentions) {
        *editeur = new TEditeurMentions(QLatin1String(nom));
        (*editeur)->setProperty("page", QLatin1String(page));
        binder_->Bind((*editeur)->Editeur, QLatin1String(colonne));
        connect(*editeur, &TEditeurMentions::Entree, this, [this] {
            if (md_.QrEntites.State() != dsEdit && md_.QrEntites.State() != dsInsert)
                md_.QrEntites.Edit();
        });
        Etapes->addWidget(*editeur);
    }

    Disposer();
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmEntites::Suivant);
    connect(BtnPrec, &QPushButton::clicked, this, &TFrmEntites::Precedent);
}

QWidget* TFrmEntites::PageCouleurs()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FrmEntite2"));
    auto* grille = new QGridLayout(page);
    ImgLogo = new QLabel(page);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setFixedSize(150, 150);
    BtnCharger = new QPushButton(QStringLiteral("Charger"), page);
    BtnCharger->setObjectName(QStringLiteral("BtnCharger"));
    BtnCharger->setToolTip(QStringLiteral("Ajouter un logo"));
    BtnSupprimer = new QPushButton(QStringLiteral("Supprimer"), page);
    BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
    BtnSupprimer->setToolTip(QStringLiteral("Supprimer le logo"));
    grille->addWidget(ImgLogo, 0, 0, 2, 1);
    grille->addWidget(BtnCharger, 0, 1);
    grille->addWidget(BtnSupprimer, 1, 1);
    const QStringList choix{QStringLiteral("Bleu"), QStringLiteral("Rose"), QStringLiteral("Orange"), QStringLiteral("Vert"), QStringLiteral("Gris"),
        QStringLiteral("Perso.")};
    int ligne = 2;
    for (const Genre& g : Genres) {
        auto* groupe = new QGroupBox(QString::fromUtf8(g.titre), page);
        groupe->setObjectName(QStringLiteral("Gbx") + QLatin1String(g.colonne));
        auto* h = new QHBoxLayout(groupe);
        auto* boutons = new QButtonGroup(groupe);
        boutons->setObjectName(QLatin1String(g.colonne));
        for (int i = 0; i < choix.size(); ++i) {
            auto* r = new QRadioButton(choix[i], groupe);
            r->setObjectName(QLatin1String(g.colonne) + QString::number(i));
            boutons->addButton(r, i);
            h->addWidget(r);
        }
        auto* boite = new QLabel(groupe);
        boite->setObjectName(QStringLiteral("Couleur") + QLatin1String(g.colonne));
        boite->setFixedSize(40, 20);
        h->addWidget(boite);
        const int perso = g.perso;
        const char* colonneCouleur = g.colonne;
        connect(boutons, &QButtonGroup::idClicked, this, [this, boite, perso, colonneCouleur](int id) {
            if (md_.QrEntites.State() != dsEdit && md_.QrEntites.State() != dsInsert)
                md_.QrEntites.Edit();
            ChampEntite(md_, colonneCouleur).SetAsInteger(id == Perso ? perso : id);
            boite->setEnabled(id == Perso);
            if (id != Perso)
                boite->setStyleSheet(QString());
        });
        couleurs_ << boutons;
        grille->addWidget(groupe, ligne++, 0, 1, 2);
    }
    connect(BtnCharger, &QPushButton::clicked, this, &TFrmEntites::ChargerLogo);
    connect(BtnSupprimer, &QPushButton::clicked, this, &TFrmEntites::SupprimerLogo);
    return page;
}

void TFrmEntites::Montrer(int Etape)
{
    Etapes->setCurrentIndex(Etape);
    setWindowTitle(Titres[Etape]);
    BtnAnnuler->setVisible(Etape > 0);
    BtnSuivant->setText(Etape == 4 ? QStringLiteral("Terminer") : QStringLiteral("Etape     Suivante"));
    BtnSuivant->setToolTip(Etape == 4 ? QStringLiteral("Terminer la saisie") : QString());
    BtnPrec->setToolTip(Etape == 0 ? QStringLiteral("Annuler la saisie en cours") : QString());
    if (Etape == 0) {
        EdEntiteRaisoc->setReadOnly(!creation_);
        (creation_ ? EdEntiteRaisoc : EdEntMail)->setFocus(Qt::OtherFocusReason);
    } else if (Etape == 1) {
        AfficherCouleurs();
        AfficherLogo();
    }
}

bool TFrmEntites::ControlerNom()
{
    if (!creation_)
        return true;
    TSQuery& q = md_.QrRechEntite;
    q.Close();
    q.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(EdEntiteRaisoc->text());
    q.Open();
    if (q.IsEmpty())
        return true;
    MessageDlgErreur(QStringLiteral("Le nom commercial saisi existe déjà, veuillez modifier votre saisie"));
    EdEntiteRaisoc->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFrmEntites::eventFilter(QObject* Objet, QEvent* Event)
{
    if (Etapes->currentIndex() == 0 && SortieDeChamp(Objet, Event, EdEntiteRaisoc))
        ControlerNom();
    return TAssistantEtapes::eventFilter(Objet, Event);
}

void TFrmEntites::Suivant()
{
    if (!binder_->UpdateRecord())
        return;
    switch (Etapes->currentIndex()) {
    case 0: {
        if (!ControlerNom())
            return;
        if (ErreurChampAlphaNonRenseigne(ChampEntite(md_, "ENTITE_RAISOC"))) {
            EdEntiteRaisoc->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString mail = ChampEntite(md_, "ENT_MAIL").AsString();
        if (!mail.isEmpty() && !EmailValide(mail)) {
            MessageDlgErreur(QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"));
            EdEntMail->setFocus(Qt::OtherFocusReason);
            return;
        }
        break;
    }
    case 2:
        ChampEntite(md_, "DOC_HEIGHT_FACT").SetAsInteger(RvePiedFact->HauteurDocument());
        break;
    case 3:
        ChampEntite(md_, "DOC_HEIGHT_DEVIS").SetAsInteger(RvePiedDevis->HauteurDocument());
        break;
    case 4:
        ChampEntite(md_, "DOC_HEIGHT_BDC").SetAsInteger(RvePiedBdC->HauteurDocument());
        Finir();
        return;
    default:
        break;
    }
    Montrer(Etapes->currentIndex() + 1);
}

void TFrmEntites::Precedent()
{
    if (Etapes->currentIndex() == 0)
        Annuler();
    else
        Montrer(Etapes->currentIndex() - 1);
}

void TFrmEntites::AfficherCouleurs()
{
    for (int i = 0; i < int(std::size(Genres)); ++i) {
        const int id = ChampEntite(md_, Genres[i].colonne).AsInteger();
        const int choix = id >= 0 && id <= 4 ? id : id == Genres[i].perso ? Perso : -1;
        if (QAbstractButton* b = couleurs_[i]->button(choix))
            b->setChecked(true);
        auto* boite = findChild<QLabel*>(QStringLiteral("Couleur") + QLatin1String(Genres[i].colonne));
        boite->setEnabled(choix == Perso);
        QString style;
        if (choix == Perso && md_.QrCouleurFact.Active() && md_.QrCouleurFact.Locate(QStringLiteral("ID"), Genres[i].perso)) {
            bool ok = false;
            const QString texte = md_.QrCouleurFact.FieldByName(QStringLiteral("COULEUR")).AsString();
            const uint bgr = texte.startsWith(QLatin1Char('$')) ? texte.mid(1).toUInt(&ok, 16) : texte.toUInt(&ok);
            if (ok)
                style = QStringLiteral("background-color: rgb(%1, %2, %3);").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
        }
        boite->setStyleSheet(style);
    }
}

void TFrmEntites::AfficherLogo()
{
    const QString fichier = FichierLogoEntite(ChampEntite(md_, "ENTITE_RAISOC").AsString());
    ImgLogo->setVisible(QFile::exists(fichier));
    if (QFile::exists(fichier))
        ImgLogo->setPixmap(QPixmap(fichier).scaled(ImgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmEntites::ChargerLogo()
{
    QFileDialog dialogue(this, QString(), QString(), QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QString nom = ChampEntite(md_, "ENTITE_RAISOC").AsString();
    RemplacerLogo(dialogue.selectedFiles().constFirst(), FichierLogoEntite(nom), 150, 150);
    AfficherLogo();
    ChampEntite(md_, "CHEM_LOGO").SetAsString(QStringLiteral("logo_") + NomFichierSur(nom) + QStringLiteral(".jpg"));
}

void TFrmEntites::SupprimerLogo()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression du logo associé à cette entité ?"), QString()))
        return;
    QFile::remove(FichierLogoEntite(ChampEntite(md_, "ENTITE_RAISOC").AsString()));
    ImgLogo->hide();
    ChampEntite(md_, "CHEM_LOGO").SetAsString(QString(QStringLiteral("")));
}
