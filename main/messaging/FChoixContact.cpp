/*
 * Searches the customers' contacts by name and address and collects the chosen addresses in three
 * fields. Each change in a search box rebuilds and reopens the query behind the grid. The three
 * buttons, and a double click on a row, lead to AjouterDestinataire, which checks the address
 * against all three fields before it adds it to one. ChoisirContacts seeds the fields from the
 * caller's texts, runs the dialog and copies the fields back only when it is accepted.
 */
#include "FChoixContact.h"

#include "AdressesChoisies.h"
#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "Grille.h"
#include "Messages.h"
#include "Navigation.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TFrmChoixContact::TFrmChoixContact(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChoixContact"));
    setWindowTitle(QStringLiteral("Sélection des contacts"));
    // Declared and opened without criteria, so the grid is filled before anything is searched.
    DeclarerLecture(TblContactCli, QStringLiteral("TblContactCli"), RequeteContacts(false, false));
    TblContactCli.Open();
    auto* source = new DataSetModel(&TblContactCli, this);
    source->SetColumns(
        {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_MAIL")}, {QStringLiteral("Interlocuteur"), QStringLiteral("Courriel")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &TblContactCli, source, this);
    DbgModePaiement->setToolTip(QStringLiteral(
        "Liste des contacts clients ayant une adresse e-mail - utiliser la molette de la souris ou les boutons pour naviguer dans la grille"));
    DbgModePaiement->DimensionnerColonnes({220, 490});
    Navigation = new TNavigation(&TblContactCli, this);
    connect(DbgModePaiement, &QTableView::clicked, Navigation, &TNavigation::MajNavigation);

    EdRechInter = new QLineEdit(this);
    EdRechInter->setObjectName(QStringLiteral("EdRechInter"));
    EdRechInter->setMaxLength(30);
    EdRechInter->setToolTip(QStringLiteral("Saisir l'interlocuteur ou une partie de cleui recherché"));
    EdRechMail = new QLineEdit(this);
    EdRechMail->setObjectName(QStringLiteral("EdRechMail"));
    EdRechMail->setMaxLength(100);
    EdRechMail->setToolTip(QStringLiteral("Saisir le mail ou une partie du mail recherché"));
    // Both boxes lead to the same slot because the two criteria are combined in one query.
    connect(EdRechInter, &QLineEdit::textChanged, this, &TFrmChoixContact::FiltrerContacts);
    connect(EdRechMail, &QLineEdit::textChanged, this, &TFrmChoixContact::FiltrerContacts);

    const auto champ = [this](const char* nom) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nom));
        // Disabled, so nothing can be typed here: the text changes only through the buttons, a
        // double click or the caller's starting value.
        c->setEnabled(false);
        return c;
    };
    ToEdit = champ("ToEdit");
    ToCc = champ("ToCc");
    ToCci = champ("ToCci");
    BtnAjoutFour
        = BoutonVerre(this, QStringLiteral("BtnAjoutFour"), QStringLiteral("A"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter un destinataire"));
    AdvGlowButton5 = BoutonVerre(
        this, QStringLiteral("AdvGlowButton5"), QStringLiteral("Cc"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter un destinataire en copie"));
    AdvGlowButton6 = BoutonVerre(this, QStringLiteral("AdvGlowButton6"), QStringLiteral("Cci"), GrisRepos, GrisSurvol,
        QStringLiteral("Ajouter un destinataire en copie cachée"));
    connect(BtnAjoutFour, &QPushButton::clicked, this, [this] { AjouterDestinataire(ToEdit); });
    connect(AdvGlowButton5, &QPushButton::clicked, this, [this] { AjouterDestinataire(ToCc); });
    connect(AdvGlowButton6, &QPushButton::clicked, this, [this] { AjouterDestinataire(ToCci); });
    // The flags are tested in the order To, Cc, Cci and the first one set wins: with To and Cc
    // both true the address goes to To. With none set a double click does nothing.
    connect(DbgModePaiement, &QTableView::doubleClicked, this, [this] {
        if (DoubleClicVersA)
            AjouterDestinataire(ToEdit);
        else if (DoubleClicVersCc)
            AjouterDestinataire(ToCc);
        else if (DoubleClicVersCci)
            AjouterDestinataire(ToCci);
    });
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnNouveau, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherche = new QGridLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Interlocuteur"), this), 0, 0);
    recherche->addWidget(EdRechInter, 0, 1);
    recherche->addWidget(new QLabel(QStringLiteral("Mail"), this), 1, 0);
    recherche->addWidget(EdRechMail, 1, 1);
    auto* champs = new QGridLayout;
    champs->addWidget(BtnAjoutFour, 0, 0);
    champs->addWidget(ToEdit, 0, 1);
    champs->addWidget(AdvGlowButton5, 1, 0);
    champs->addWidget(ToCc, 1, 1);
    champs->addWidget(AdvGlowButton6, 2, 0);
    champs->addWidget(ToCci, 2, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgModePaiement, 1);
    page->addLayout(champs);
    page->addLayout(bas);
    resize(760, 520);
    // The navigation follows clicks in the grid; this call gives it its first state.
    Navigation->MajNavigation();
}

void TFrmChoixContact::FiltrerContacts()
{
    // Trimming only decides whether a criterion counts: a box holding just spaces is ignored,
    // while a text with a leading space is searched with that space.
    const bool parNom = !EdRechInter->text().trimmed().isEmpty();
    const bool parAdresse = !EdRechMail->text().trimmed().isEmpty();
    // The query is closed before its text changes and reopened only once its parameters are set.
    TblContactCli.Close();
    TblContactCli.SetSQL(RequeteContacts(parNom, parAdresse));
    // The query was built from the same two flags, so a parameter is set only when its criterion
    // was asked for. The tests here and the arguments of RequeteContacts must stay in step.
    if (parNom)
        TblContactCli.ParamByName(QStringLiteral("INTER")).SetAsString(EdRechInter->text());
    if (parAdresse)
        TblContactCli.ParamByName(QStringLiteral("MAIL")).SetAsString(EdRechMail->text());
    TblContactCli.Open();
}

void TFrmChoixContact::AjouterDestinataire(QLineEdit* Champ)
{
    // A search may find nothing, and then there is no current row to take an address from.
    if (TblContactCli.IsEmpty())
        return;
    const QString adresse = TblContactCli.FieldByName(QStringLiteral("CLI_MAIL")).AsString();
    // All three fields are checked before any text changes, so an address already in Cc cannot be
    // added to To as well, and a refusal leaves the three texts as they were.
    for (QLineEdit* champ : {ToEdit, ToCc, ToCci}) {
        if (AdresseDejaChoisie(champ->text(), adresse)) {
            MessageDlgErreur(QStringLiteral("Cette adresse mail a déjà été sélectionnée"));
            return;
        }
        QFont police = champ->font();
        police.setPointSize(TaillePoliceAdresses(champ->text()));
        champ->setFont(police);
    }
    Champ->setText(AjouterAdresse(Champ->text(), adresse));
}

void TFrmChoixContact::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnFermer->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ChoisirContacts(QString& A, QString& Cc, QString& Cci, bool DoubleClicVersA, bool DoubleClicVersCc, bool DoubleClicVersCci)
{
    const auto fiche = std::make_unique<TFrmChoixContact>();
    fiche->DoubleClicVersA = DoubleClicVersA;
    fiche->DoubleClicVersCc = DoubleClicVersCc;
    fiche->DoubleClicVersCci = DoubleClicVersCci;
    // The fields start from what the caller already has, so those addresses count as duplicates
    // too.
    fiche->ToEdit->setText(A);
    fiche->ToCc->setText(Cc);
    fiche->ToCci->setText(Cci);
    // The caller's strings are written only past this point, which is what keeps them intact on a
    // cancel.
    if (fiche->exec() != QDialog::Accepted)
        return false;
    A = fiche->ToEdit->text();
    Cc = fiche->ToCc->text();
    Cci = fiche->ToCci->text();
    return true;
}
