#include "FParamEcran1.h"

#include "AppSettings.h"
#include "AssistantParametrage.h"
#include "FieldBinder.h"
#include "MParamEcran.h"
#include "Messages.h"
#include "ReglesEntreprise.h"
#include "UClasses.h"
#include "UPaiCom1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Filters the focus leaving a control.
class SortieControle : public QObject {
public:
    SortieControle(QWidget* controle, std::function<void()> action) : QObject(controle), action_(std::move(action))
    {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

QString Texte(const TDataSet& e, const char* colonne) { return e.FieldByName(QLatin1String(colonne)).AsString(); }

} // namespace

TFrmParamEcran1::TFrmParamEcran1(TMdParamEcran& Module, QWidget* parent)
    : TFenetreAssistant(QStringLiteral("FrmParamEcran1"), QStringLiteral("Paramétrage de l'application [ETAPE N°1 - Coordonnées de votre micro-entreprise]"),
                        parent),
      md_(Module), binder_(new TFieldBinder(&Module.DsEntreprise, this))
{
    Construire();
    md_.OuvrirDonnees();
    BasculerListe(EdEntCP, EdListCP, false);
    BasculerListe(EdEntVille, EdListVille, false);
    BasculerListe(EdEntCPFact, LstEntCPFact, false);
    BasculerListe(EdEntVilleFact, LstEntVilleFact, false);
}

void TFrmParamEcran1::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    auto* identite = new QFormLayout;
    EdRaisoc = Saisie("EdRaisoc", this);
    EdRaisoc->setPlaceholderText(QStringLiteral("Saisir votre Raison Sociale ou votre nom précédé ou suivi de la mention EI"));
    identite->addRow(QStringLiteral("Raison  Sociale *"), EdRaisoc);
    const auto numero = [this, identite](const QString& libelle, QLineEdit*& prefixe, const char* nomPrefixe, QLineEdit*& numero, const char* nomNumero) {
        prefixe = Saisie(nomPrefixe, this);
        prefixe->setMaximumWidth(60);
        numero = Saisie(nomNumero, this);
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(prefixe);
        ligne->addWidget(numero);
        identite->addRow(libelle, ligne);
    };
    numero(QStringLiteral("Téléphone"), EdCliPRefTel, "EdCliPRefTel", EdEntTel, "EdEntTel");
    numero(QStringLiteral("Fax"), EdCliPRefFax, "EdCliPRefFax", EdCliFax, "EdCliFax");
    numero(QStringLiteral("Portable"), EdEntPrefPort, "EdEntPrefPort", EdEntPort, "EdEntPort");
    EdEntMail = Saisie("EdEntMail", this);
    identite->addRow(QStringLiteral("Courriel *"), EdEntMail);
    EdSiteWeb = Saisie("EdSiteWeb", this);
    identite->addRow(QStringLiteral("Site Web"), EdSiteWeb);
    colonne->addLayout(identite);

    const auto groupeAdresse = [this](QGroupBox* groupe, QLineEdit*& adr1, const char* n1, QLineEdit*& adr2, const char* n2, QLineEdit*& lieuDit,
                                      const char* n3, QLineEdit*& bp, const char* n4, QLineEdit*& cp, const char* n5, QComboBox*& listeCp, const char* n6,
                                      QLineEdit*& ville, const char* n7, QComboBox*& listeVille, const char* n8, bool facturation) {
        auto* f = new QFormLayout(groupe);
        adr1 = Saisie(n1, groupe);
        adr2 = Saisie(n2, groupe);
        lieuDit = Saisie(n3, groupe);
        bp = Saisie(n4, groupe);
        cp = Saisie(n5, groupe);
        cp->setMaximumWidth(90);
        listeCp = new QComboBox(groupe);
        listeCp->setObjectName(QLatin1String(n6));
        ville = Saisie(n7, groupe);
        listeVille = new QComboBox(groupe);
        listeVille->setObjectName(QLatin1String(n8));
        f->addRow(Libelle(facturation ? "LblAdrFact" : "LblAdr", QStringLiteral("Adresse *"), groupe), adr1);
        f->addRow(QString(), adr2);
        f->addRow(Libelle(facturation ? "LblLieuDitFact" : "LblLieuDit", QStringLiteral("Lieu dit"), groupe), lieuDit);
        f->addRow(Libelle(facturation ? "LblBPFact" : "LblBP", QStringLiteral("Boite Postale"), groupe), bp);
        auto* ligne = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{cp, listeCp, ville, listeVille})
            ligne->addWidget(w);
        f->addRow(Libelle(facturation ? "LBlCPVilleFact" : "LblCPVille", QStringLiteral("C.P. / Ville *"), groupe), ligne);
    };
    GbxAdrSiege = new QGroupBox(QStringLiteral("Adresse Siège social ou domicile"), this);
    GbxAdrSiege->setObjectName(QStringLiteral("GbxAdrSiege"));
    groupeAdresse(GbxAdrSiege, EdEntAdr1, "EdEntAdr1", EdEntADr2, "EdEntADr2", EdLieuDit, "EdLieuDit", EdBoitePostale, "EdBoitePostale", EdEntCP,
                  "EdEntCP", EdListCP, "EdListCP", EdEntVille, "EdEntVille", EdListVille, "EdListVille", false);
    colonne->addWidget(GbxAdrSiege);
    CbxAdrFacturation = Case("CbxAdrFacturation", QStringLiteral("Autre adresse de facturation"), this);
    colonne->addWidget(CbxAdrFacturation);
    GbxAdrFact = new QGroupBox(this);
    GbxAdrFact->setObjectName(QStringLiteral("GbxAdrFact"));
    groupeAdresse(GbxAdrFact, EdEntAdr1Fact, "EdEntAdr1Fact", EdEntAdr2Fact, "EdEntAdr2Fact", EdLieuDitFact, "EdLieuDitFact", EdEntBPFact,
                  "EdEntBPFact", EdEntCPFact, "EdEntCPFact", LstEntCPFact, "LstEntCPFact", EdEntVilleFact, "EdEntVilleFact", LstEntVilleFact,
                  "LstEntVilleFact", true);
    colonne->addWidget(GbxAdrFact);
    colonne->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));

    BtnRestaurer = Bouton("BtnRestaurer", QStringLiteral("Restaurer une sauvegarde"), this);
    BtnSuivant = Bouton("BtnSuivant", QStringLiteral("Suivant"), this);
    BtnSuivant->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnRestaurer);
    boutons->addStretch();
    boutons->addWidget(BtnSuivant);
    colonne->addLayout(boutons);

    const std::pair<QWidget*, const char*> liens[] = {
        {EdRaisoc, "ENT_RAISOC"},         {EdCliPRefTel, "ENT_PREF_TEL"},    {EdEntTel, "ENT_TEL"},           {EdCliPRefFax, "ENT_PREF_FAX"},
        {EdCliFax, "ENT_FAX"},            {EdEntPrefPort, "ENT_PREF_PORT"},  {EdEntPort, "ENT_PORTABLE"},     {EdEntMail, "ENT_MAIL"},
        {EdSiteWeb, "ENT_WEB"},           {EdEntAdr1, "ENT_ADR1"},           {EdEntADr2, "ENT_ADR2"},         {EdLieuDit, "ENT_LIEU_DIT"},
        {EdBoitePostale, "ENT_BP"},       {EdEntCP, "ENT_CP"},               {EdEntVille, "ENT_VILLE"},       {EdEntAdr1Fact, "ENT_ADR_1_FACT"},
        {EdEntAdr2Fact, "ENT_ADR_2_FACT"}, {EdLieuDitFact, "ENT_LIEU_DIT_FACT"}, {EdEntBPFact, "ENT_ADR_BP_FACT"}, {EdEntCPFact, "ENT_ADR_CP_FACT"},
        {EdEntVilleFact, "ENT_ADR_VILLE_FACT"},
    };
    for (const auto& [controle, colonneLiee] : liens)
        binder_->Bind(static_cast<QLineEdit*>(controle), QLatin1String(colonneLiee));
    binder_->Bind(CbxAdrFacturation, QStringLiteral("ENT_ADR_F"));

    siege_ = Adresse{EdEntCP, EdListCP, EdEntVille, EdListVille, "ENT_CP", "ENT_VILLE", false};
    facturation_ = Adresse{EdEntCPFact, LstEntCPFact, EdEntVilleFact, LstEntVilleFact, "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT", true};
    BrancherAdresse(siege_);
    BrancherAdresse(facturation_);

    connect(CbxAdrFacturation, &QCheckBox::clicked, this, [this](bool coche) {
        TSQuery& e = md_.TblEntreprise;
        TMdParamEcran::InsererOuEditer(e);
        if (!coche) {
            e.FieldByName(QStringLiteral("ENT_ADR_F")).SetAsString(QStringLiteral("F"));
            for (const char* c : {"ENT_ADR_1_FACT", "ENT_ADR_2_FACT", "ENT_LIEU_DIT_FACT", "ENT_ADR_BP_FACT", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT"})
                e.FieldByName(QLatin1String(c)).SetAsString(QString(QStringLiteral("")));
        }
        ActiverFacturation(coche);
    });
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamEcran1::Suivant);
    connect(BtnRestaurer, &QPushButton::clicked, this, &TFrmParamEcran1::Restaurer);
}

void TFrmParamEcran1::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    Navigation = TSortieAssistant::Aucune;
    ColorerAvancer(BtnSuivant);
    ColorerAutre(BtnRestaurer);
    ActiverFacturation(Texte(md_.TblEntreprise, "ENT_ADR_F") != QLatin1String("F"));
}

void TFrmParamEcran1::ActiverFacturation(bool Actif)
{
    for (QWidget* w : GbxAdrFact->findChildren<QWidget*>())
        w->setEnabled(Actif);
}

void TFrmParamEcran1::BasculerListe(QLineEdit* Edit, QComboBox* Liste, bool MontrerListe)
{
    Edit->setVisible(!MontrerListe);
    Liste->setVisible(MontrerListe);
}

void TFrmParamEcran1::BrancherAdresse(Adresse& A)
{
    connect(A.cp, &QLineEdit::textEdited, this, [&A] { A.resolue = false; });
    connect(A.ville, &QLineEdit::textEdited, this, [&A] { A.resolue = false; });
    new SortieControle(A.cp, [this, &A] { QuitterCodePostal(A); });
    new SortieControle(A.ville, [this, &A] { QuitterVille(A); });
    for (QComboBox* liste : {A.listeCp, A.listeVille}) {
        connect(liste, &QComboBox::activated, this, [&A] { A.resolue = true; });
        new SortieControle(liste, [this, &A, liste] { ChoisirDansListe(A, liste); });
    }
}

void TFrmParamEcran1::RemplirListe(QComboBox* Liste, const TSQuery& Requete)
{
    Liste->clear();
    for (int i = 0; i < Requete.RecordCount(); ++i)
        Requete.WithRecord(i, [&] {
            const QString cp = Requete.FieldByName(QStringLiteral("CODE_POSTAL")).AsString();
            const QString ville = Requete.FieldByName(QStringLiteral("VILLE")).AsString();
            Liste->addItem(cp + QStringLiteral(" - ") + ville, QStringList{cp, ville});
        });
}

void TFrmParamEcran1::QuitterCodePostal(Adresse& A)
{
    if (!A.cp->isVisible() || !binder_->UpdateRecord())
        return;
    const QString texte = A.cp->text();
    if (A.resolue || texte.size() > 5)
        return;
    TSQuery& e = md_.TblEntreprise;
    const int trouves = md_.RechercherParCodePostal(md_.QrRechCP, texte);
    if (trouves == 0) {
        A.resolue = false;
        TMdParamEcran::InsererOuEditer(e);
        e.FieldByName(QLatin1String(A.colonneVille)).SetAsString(QString(QStringLiteral("")));
        if (MessageDlgInfoAsk(QStringLiteral("Aucune commune trouvée pour ce code postal"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
            BasculerListe(A.ville, A.listeVille, false);
            A.ville->setFocus(Qt::OtherFocusReason);
        } else {
            A.cp->setFocus(Qt::OtherFocusReason);
        }
    } else if (trouves == 1) {
        TMdParamEcran::InsererOuEditer(e);
        e.FieldByName(QLatin1String(A.colonneCP)).SetAsString(md_.QrRechCP.FieldByName(QStringLiteral("CODE_POSTAL")).AsString());
        e.FieldByName(QLatin1String(A.colonneVille)).SetAsString(md_.QrRechCP.FieldByName(QStringLiteral("VILLE")).AsString());
        BasculerListe(A.ville, A.listeVille, false);
        if (A.facturation)
            A.ville->setFocus(Qt::OtherFocusReason);
        A.resolue = true;
    } else {
        md_.RechercherParCodePostal(md_.QrListeVille, texte);
        RemplirListe(A.listeVille, md_.QrListeVille);
        BasculerListe(A.ville, A.listeVille, true);
        A.listeVille->setFocus(Qt::OtherFocusReason);
        A.resolue = false;
    }
}

void TFrmParamEcran1::QuitterVille(Adresse& A)
{
    if (!A.ville->isVisible() || !binder_->UpdateRecord() || A.resolue)
        return;
    TSQuery& e = md_.TblEntreprise;
    const QString texte = A.ville->text();
    const int trouves = md_.RechercherParVille(md_.QrListeVille, texte);
    if (trouves == 0) {
        A.resolue = false;
        if (!MessageDlgInfoAsk(QStringLiteral("Aucun code postal trouvé pour cette commune"), QStringLiteral("Confirmez vous votre saisie ?")))
            A.ville->setFocus(Qt::OtherFocusReason);
    } else if (trouves == 1) {
        TMdParamEcran::InsererOuEditer(e);
        e.FieldByName(QLatin1String(A.colonneCP)).SetAsString(md_.QrListeVille.FieldByName(QStringLiteral("CODE_POSTAL")).AsString());
        A.resolue = true;
    } else {
        BasculerListe(A.cp, A.listeCp, true);
        md_.RechercherParVille(md_.QrCodePostaux, texte);
        RemplirListe(A.listeCp, md_.QrCodePostaux);
        A.listeCp->setFocus(Qt::OtherFocusReason);
        A.resolue = false;
    }
}

void TFrmParamEcran1::ChoisirDansListe(Adresse& A, QComboBox* Liste)
{
    if (!Liste->isVisible())
        return;
    const QStringList ligne = Liste->currentData().toStringList();
    const bool listeVilles = Liste == A.listeVille;
    BasculerListe(listeVilles ? A.ville : A.cp, Liste, false);
    if (ligne.size() != 2)
        return;
    TSQuery& e = md_.TblEntreprise;
    TMdParamEcran::InsererOuEditer(e);
    e.FieldByName(QLatin1String(A.colonneVille)).SetAsString(ligne[1]);
    e.FieldByName(QLatin1String(A.colonneCP)).SetAsString(ligne[0]);
}

void TFrmParamEcran1::Suivant()
{
    if (!binder_->UpdateRecord())
        return;
    TSQuery& e = md_.TblEntreprise;
    const auto champ = [&e](const char* c) -> TField& { return e.FieldByName(QLatin1String(c)); };
    const QString adresseVide = QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie");
    if (ErreurChampAlphaNonRenseigne(champ("ENT_RAISOC")))
        return Refuser(EdRaisoc);
    if (AdresseVide(Texte(e, "ENT_ADR1"), Texte(e, "ENT_ADR2"), Texte(e, "ENT_LIEU_DIT")))
        return Refuser(EdEntAdr1, adresseVide);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_CP")))
        return Refuser(EdEntCP);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_VILLE")))
        return Refuser(EdEntVille);
    if (Texte(e, "ENT_ADR_F") == QLatin1String("T")) {
        if (AdresseVide(Texte(e, "ENT_ADR_1_FACT"), Texte(e, "ENT_ADR_2_FACT"), Texte(e, "ENT_LIEU_DIT_FACT")))
            return Refuser(EdEntAdr1Fact, adresseVide);
        if (ErreurChampAlphaNonRenseigne(champ("ENT_ADR_CP_FACT")))
            return Refuser(EdEntCPFact);
        if (ErreurChampAlphaNonRenseigne(champ("ENT_ADR_VILLE_FACT")))
            return Refuser(EdEntVilleFact);
    }
    if (const auto refus = ControleTelephones(e, true))
        return Refuser(findChild<QWidget*>(refus->Controle), refus->Message);
    if (ErreurChampAlphaNonRenseigne(champ("ENT_MAIL")))
        return Refuser(EdEntMail);
    if (!EmailValide(Texte(e, "ENT_MAIL")))
        return Refuser(EdEntMail, QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"));
    md_.OuvrirEdition();
    Terminer(TSortieAssistant::Suivant);
}

void TFrmParamEcran1::Restaurer()
{
    QFileDialog dialogue(this, QStringLiteral("Sélection du fichier à restaurer"), DossierDonnees(), QStringLiteral("FBK (*.FBK *.fbk)"));
    dialogue.setObjectName(QStringLiteral("JvOpenDialog2"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setLabelText(QFileDialog::Accept, QStringLiteral("Restaurer"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QFileInfo fichier(dialogue.selectedFiles().constFirst());
    RestaurerSauvegarde(0, fichier.absolutePath() + QLatin1Char('/'), fichier.fileName());
    restauration_ = true;
    FermetureDemandee = true;
    Terminer(TSortieAssistant::Quitter);
}

void TFrmParamEcran1::DemandeFermeture()
{
    if (restauration_ || ConfirmerQuitter())
        Terminer(TSortieAssistant::Quitter);
}
