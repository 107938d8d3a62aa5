/*
 * Lists quotes, orders and invoices by period and other criteria, and duplicates the selected one
 * through a stored procedure. Opening the dialog only proposes a period: the list stays empty
 * until ChargerListe runs, from the search button or a change of entity. BtnOkClick asks for
 * confirmation and for a date, then has the copy written under a newly drawn number.
 * MajBoutonsNavigation follows each load or move to keep the buttons in step with the list. A
 * duplication leaves the dialog open for another; OuvrirDuplicationDocuments refreshes the main
 * screen once it is closed.
 */
#include "FSelDupliDoc.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "ConditionsRecherche.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "DialoguesDocument.h"
#include "EcritureNumerotee.h"
#include "FSelection.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "QrSigma.h"
#include "RafraichissementPrincipal.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "UStdDate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// Used both to write the proposed dates and to read the edits back; the two must agree, or
// QDate::fromString would give invalid dates.
const QString FormatJour = QStringLiteral("dd/MM/yyyy");

// The kinds the screen copies, as the kind box and the grid name them.
struct TGenre {
    // The code stored in DF_TYPE; it is also the data of the kind box's items, which ChargerListe
    // puts in the query.
    const char* Type;
    const char* Libelle;
    // Completed with the number and " ?" when it is asked, hence the space at its end.
    const char* Question;
};
// A kind added here appears in the kind box, the grid and the confirmation by itself, but the
// search without a chosen kind has its own list of codes in ChargerListe, which must follow.
const TGenre Genres[] = {
    {"DV", "Rarod", "Etes vous certain de vouloir dupliquer le devis N° "},
    {"BC", "Bon de commande", "Etes vous certain de vouloir dupliquer le bon de commande N° "},
    {"FA", "Facture", "Etes vous certain de vouloir dupliquer la facture N° "},
};

const TGenre* GenreDe(const QString& Type)
{
    // The table has three rows, so a plain scan is enough. An unknown code gives nullptr, which
    // both callers test before using the result.
    for (const TGenre& g : Genres)
        if (Type == QLatin1String(g.Type))
            return &g;
    return nullptr;
}

// A typed number or name begins the column's value; its wildcards are the user's.
void CommencePar(TConditionsRecherche& Conditions, const char* Colonne, const char* Parametre, const QString& Texte)
{
    // A blank field adds no condition, so it does not restrict the list.
    if (Texte.trimmed().isEmpty())
        return;
    // The "%" is added in the SQL, after the parameter: "12" typed as a number finds 12, 120 and
    // 12-A, but not 312. The cast gives the parameter a type and a length of its own, independent
    // of the column compared.
    Conditions.Ajouter(QStringLiteral("%1 Like Cast(:%2 As VarChar(8191)) || '%'").arg(QLatin1String(Colonne), QLatin1String(Parametre)),
        {{QString::fromLatin1(Parametre), Texte}});
}

TDateSaisie* ChampDate(QWidget* Parent, const char* Nom)
{
    auto* date = new TDateSaisie(ControleDate, Parent);
    date->setObjectName(QString::fromLatin1(Nom));
    // Ten characters is the exact length of a dd/MM/yyyy date.
    date->setMaxLength(10);
    date->setFixedWidth(90);
    return date;
}

} // namespace

TFrmSelDupliDoc::TFrmSelDupliDoc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelDupliDoc"));
    setWindowTitle(QStringLiteral("Sélectionner le document à dupliquer"));
    // Makes the open dialog reachable through the global pointer; the destructor takes it back.
    FrmSelDupliDoc = this;
    DonneesModifiees = false;

    QrSelect = new TSQuery(this);
    DeclarerLecture(*QrSelect, QStringLiteral("QrSelect"),
        QStringLiteral("Select DF_NUM, DF_DATE, DF_TYPE, CLI_RAISOC, DF_MONTANT, ID_EXERCICE From FACTDEV%1 Order By DF_NUM"));
    DeclarerChamps(*QrSelect,
        {{"DF_NUM", ftString, 15}, {"DF_DATE", ftDateTime}, {"DF_TYPE", ftString, 2}, {"CLI_RAISOC", ftString, 60}, {"DF_MONTANT", ftFloat},
            {"ID_EXERCICE", ftInteger}});
    FormaterDate(Champ(*QrSelect, "DF_DATE"));
    FormaterChamp(Champ(*QrSelect, "DF_MONTANT"), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    // Changes only what is displayed: the field keeps its code, which BtnOkClick reads with
    // AsString. A code outside Genres shows as blank.
    Champ(*QrSelect, "DF_TYPE").OnGetText = [](TField& f, QString& Texte, bool) {
        const TGenre* genre = GenreDe(f.AsString());
        Texte = genre ? QString::fromUtf8(genre->Libelle) : QString();
    };
    SpDupliquerFacture = new TStoredProc(this);
    DeclarerProcedure(*SpDupliquerFacture, QStringLiteral("SpDupliquerFacture"), QStringLiteral("DUPLIQUER_FACTURE"));

    const QString bulle = QStringLiteral("Saisir la référence ou une partie de celle recherchée");
    EdDateDebut = ChampDate(this, "EdDateDebut");
    EdDateFin = ChampDate(this, "EdDateFin");
    EdRechNum = new QLineEdit(this);
    EdRechNum->setObjectName(QStringLiteral("EdRechNum"));
    EdRechNum->setToolTip(bulle);
    CbxRechDoc = new QComboBox(this);
    CbxRechDoc->setObjectName(QStringLiteral("CbxRechDoc"));
    // The first item has no data, so currentData() gives an empty text and ChargerListe searches
    // all three kinds.
    CbxRechDoc->addItem(QString());
    for (const TGenre& g : Genres)
        CbxRechDoc->addItem(QString::fromUtf8(g.Libelle), QString::fromLatin1(g.Type));
    CbxRechDoc->setToolTip(QStringLiteral("Sélectionner le type de document recherché"));
    EdRechRaisoc = new QLineEdit(this);
    EdRechRaisoc->setObjectName(QStringLiteral("EdRechRaisoc"));
    EdRechRaisoc->setToolTip(bulle);
    // The filter sees Enter in these two fields before the dialog does; see eventFilter.
    for (QLineEdit* texte : {EdRechNum, EdRechRaisoc})
        texte->installEventFilter(this);
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Rechercher"), RougeRepos, RougeSurvol);

    auto* source = new DataSetModel(QrSelect, this);
    source->SetColumns(
        {QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_MONTANT")},
        {QStringLiteral("Date"), QStringLiteral("N°"), QStringLiteral("Type"), QStringLiteral("Raison sociale"), QStringLiteral("Montant")});
    DbgListe = new TGrille(QStringLiteral("DbgListe"), QrSelect, source, this);
    DbgListe->horizontalHeader()->setStretchLastSection(false);
    DbgListe->DimensionnerColonnes({129, 139, 126, 345, 113});

    LblEntite = new QLabel(QStringLiteral("Entité"), this);
    LblEntite->setObjectName(QStringLiteral("LblEntite"));
    EdEntite = new QComboBox(this);
    EdEntite->setObjectName(QStringLiteral("EdEntite"));
    // Filled before its signal is connected further down, so that filling it does not start a
    // search.
    RemplirChoixEntite(EdEntite, LblEntite);
    Navigation = new TNavigation(QrSelect, this);
    BtnOk
        = BoutonVerre(this, QStringLiteral("BtnOk"), QStringLiteral("Dupliquer"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre sélection"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    // An auto-default button would take Enter for itself; without it the key reaches
    // keyPressEvent, which decides what it does.
    for (QPushButton* b : {BtnNouveau, BtnOk, BtnAnnuler})
        b->setAutoDefault(false);

    auto* recherche = new QHBoxLayout;
    const auto libelle = [this](const char* Texte) { return new QLabel(QString::fromUtf8(Texte), this); };
    recherche->addWidget(libelle("Du"));
    recherche->addWidget(EdDateDebut);
    recherche->addWidget(libelle("Au"));
    recherche->addWidget(EdDateFin);
    recherche->addWidget(EdRechNum, 1);
    recherche->addWidget(CbxRechDoc, 1);
    recherche->addWidget(EdRechRaisoc, 2);
    recherche->addWidget(BtnNouveau);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(LblEntite);
    navigation->addWidget(EdEntite);
    navigation->addStretch();
    navigation->addWidget(Navigation);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOk);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgListe, 1);
    page->addLayout(navigation);
    page->addLayout(boutons);
    resize(948, 520);

    // Runs a method of the dialog as a screen command. The connections below capture lancer by
    // copy, as this local is gone when a signal arrives; the copy holds only the dialog's pointer.
    const auto lancer = [this](void (TFrmSelDupliDoc::*Commande)()) { ExecuterCommande([this, Commande] { (this->*Commande)(); }); };
    connect(BtnNouveau, &QPushButton::clicked, this, [lancer] { lancer(&TFrmSelDupliDoc::ChargerListe); });
    connect(EdEntite, &QComboBox::currentIndexChanged, this, [lancer] { lancer(&TFrmSelDupliDoc::ChargerListe); });
    connect(BtnOk, &QPushButton::clicked, this, [lancer] { lancer(&TFrmSelDupliDoc::BtnOkClick); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgListe, &QTableView::clicked, this, &TFrmSelDupliDoc::MajBoutonsNavigation);
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmSelDupliDoc::MajBoutonsNavigation);
}

TFrmSelDupliDoc::~TFrmSelDupliDoc()
{
    // Cleared only if it still points here: a dialog created later may have put its own address in
    // it.
    if (FrmSelDupliDoc == this)
        FrmSelDupliDoc = nullptr;
}

void TFrmSelDupliDoc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Taken before any search, while the statement still has its %1; ChargerListe builds its
    // queries from this template.
    modele_ = QrSelect->SQLText();
    const QDate jour = Aujourdhui();
    // Proposes a period that begins three months back and ends tomorrow: opened on 15 June, it
    // runs to 16 June. Nothing is loaded yet.
    EdDateDebut->setText(SoustractionMoisDate(3, jour).toString(FormatJour));
    EdDateFin->setText(jour.addDays(1).toString(FormatJour));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutonsNavigation();
    DbgListe->setFocus(Qt::OtherFocusReason);
}

void TFrmSelDupliDoc::ChargerListe()
{
    // Shows the message and puts the focus on the field at fault. It returns void, which allows
    // "return refus(...)" in this void method.
    const auto refus = [](const char* Message, TDateSaisie* Champ) {
        MessageDlgErreur(QString::fromUtf8(Message));
        Champ->setFocus(Qt::OtherFocusReason);
    };
    if (!BornesPeriodeSaisies(EdDateDebut, EdDateFin))
        return;
    // A date still being typed is checked here, as Enter does not leave its field.
    if (!EdDateDebut->Controler() || !EdDateFin->Controler())
        return;
    const QDate debut = QDate::fromString(EdDateDebut->text(), FormatJour);
    const QDate fin = QDate::fromString(EdDateFin->text(), FormatJour);
    // Equal dates pass, so a period of a single day can be searched.
    if (fin < debut)
        return refus("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie", EdDateDebut);

    TConditionsRecherche conditions;
    conditions.Ajouter(QStringLiteral("DF_DATE Between :DEBUT And :FIN"),
        {{QStringLiteral("DEBUT"), QDateTime(debut, QTime())}, {QStringLiteral("FIN"), QDateTime(fin.addDays(1), QTime())}});
    CommencePar(conditions, "DF_NUM", "NUM", EdRechNum->text());
    const QString genre = CbxRechDoc->currentData().toString();
    if (genre.isEmpty())
        conditions.Ajouter(QStringLiteral("DF_TYPE In ('DV', 'FA', 'BC')"));
    else
        conditions.Ajouter(QStringLiteral("DF_TYPE = :TYPE"), {{QStringLiteral("TYPE"), genre}});
    CommencePar(conditions, "CLI_RAISOC", "RAISOC", EdRechRaisoc->text());
    // The choice ToutesEntites adds no condition, which leaves the documents of all the entities
    // in the list.
    if (const QString entite = EdEntite->currentText(); entite != ToutesEntites)
        conditions.Ajouter(QStringLiteral("ENTITE_RAISOC = :ENTITE"), {{QStringLiteral("ENTITE"), entite}});
    // The conditions gathered above are applied to the template, never to the previous query, so
    // criteria do not pile up from one search to the next.
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    QrSelect->First();
    MajBoutonsNavigation();
}

void TFrmSelDupliDoc::BtnOkClick()
{
    // The same test as the one that enables the button, repeated here because there would be no
    // current row to read.
    if (!QrSelect->Active() || QrSelect->IsEmpty())
        return;
    Journal(QStringLiteral("Duplication document"));
    const QString numero = Champ(*QrSelect, "DF_NUM").AsString();
    const QString type = Champ(*QrSelect, "DF_TYPE").AsString();
    const TGenre* genre = GenreDe(type);
    // The kind supplies the question, so a row of a kind outside Genres is left alone; a refused
    // confirmation also ends here, before anything is written.
    if (!genre || !MessageDlgInfoAsk(QString::fromUtf8(genre->Question) + numero + QStringLiteral(" ?")))
        return;
    QDate date;
    // Giving up on the date ends the command with nothing written and no number drawn.
    if (!SelectDateFact(date, type))
        return;
    const int exercice = Champ(*QrSelect, "ID_EXERCICE").AsInteger();
    // The copy's number is drawn in the transaction that writes it.
    if (!EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard&) {
            // The source is named by its exercice, number and kind. The copy keeps the kind and
            // takes the drawn number, the chosen date and the current exercice, which may differ
            // from the source's.
            ExecuterProcedure(*SpDupliquerFacture,
                {{"ID_EXERCICE", exercice}, {"DF_NUM", numero}, {"DF_TYPE", type}, {"DF_NUM_NEW", Numeros.Tirer(type, date)}, {"DF_DATE", date},
                    {"ID_EXERCICE_NEW", IdExerciceCourant}});
        })) {
        MessageDlgInfo(QStringLiteral("Le document n'a pas été dupliqué, vous n'avez pas saisi de numéro"));
        return;
    }
    // Nothing here calls accept(), so the list and its criteria stay as they are for the next
    // copy.
    MessageDlgInfo(QStringLiteral("Votre document a été dupliqué avec succès"));
}

void TFrmSelDupliDoc::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
    // Before the first search the query is not active, so "Dupliquer" starts disabled; a search
    // that finds nothing disables it again.
    BtnOk->setEnabled(QrSelect->Active() && !QrSelect->IsEmpty());
}

void TFrmSelDupliDoc::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Going through click() gives Enter the same path as the mouse, ExecuterCommande included.
        // With the button disabled the key is swallowed, so that QDialog does not act on it.
        if (BtnOk->isEnabled())
            BtnOk->click();
        return;
    case Qt::Key_Escape:
        BtnAnnuler->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFrmSelDupliDoc::eventFilter(QObject* Objet, QEvent* Event)
{
    // Enter in the number or the name moves on, as a tab does.
    if (Event->type() == QEvent::KeyPress && (Objet == EdRechNum || Objet == EdRechRaisoc)) {
        const int touche = static_cast<QKeyEvent*>(Event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // Returning true stops the key here; passed on, it would reach keyPressEvent and start
            // a duplication while the user is still filling in the search.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(Objet, Event);
}

void OuvrirDuplicationDocuments()
{
    // The table is counted only when no exercice is current; the dialog is refused if it holds
    // none at all.
    if (IdExerciceCourant == 0) {
        TSQuery exercices;
        DeclarerLecture(exercices, QStringLiteral("QrExercices"), QStringLiteral("Select Count(*) As NOMBRE From EXERCICES"));
        exercices.Open();
        if (Champ(exercices, "NOMBRE").AsInteger() == 0) {
            MessageDlgErreur(QStringLiteral("Aucun exercice ouvert - <B>Duplication de factures impossible</B>"));
            return;
        }
    }
    {
        // The inner block destroys the dialog, and so its query and the global pointer to it,
        // before the refresh below runs.
        TFrmSelDupliDoc fiche;
        fiche.exec();
    }
    // Done however the dialog ended: it closes through reject() even after several duplications,
    // so its result would not tell whether anything was written.
    RafraichirPrincipaleApresModification();
}
