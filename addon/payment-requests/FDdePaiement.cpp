/*
 * Shows the stored payment requests as a list, with a detail page for creating one from ticked
 * invoices or rebuilding one from its invoice. Menu actions and most buttons run through executer,
 * which ends a failed action there. The prepare methods fill the detail and fix what the save will
 * need: cliCode_ for a creation, id_ and ordre_ for an edit. HNouveau and HWModification then tell
 * BtnEnregistrerClick which write to ask of the module, and listerSur brings the user back to the
 * written row. An edit is saved from enCours_, which only a refresh fills, so refreshing must come
 * before saving.
 */
#include "FDdePaiement.h"

#include "DbError.h"
#include "FAideClientSAPDDE.h"
#include "FAttenteValidation.h"
#include "Grille.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "UHeritage.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

using donnees::Champ;
using donnees::S;

// Gives two decimals with the default locale's separators and no currency sign: 62.5 reads "62,50"
// in French. Callers add the "€" themselves where they want it.
QString Montant(double Valeur)
{
    return QLocale().toString(Valeur, 'f', 2);
}

const QString RefusCreation = QStringLiteral("Vous devez enregistrer ou annuler vos modifications avant de créer une demande de paiement");
const QString RefusModification = QStringLiteral("Vous devez enregistrer ou annuler vos modifications avant de modifier une demande de paiement");

} // namespace

TFrmDdePaiement::TFrmDdePaiement(QWidget* parent)
    : TFrmListeDetail(parent)
    , ActTransmettre(AjouterAction(QStringLiteral("Transmettre"), QStringLiteral("TRANSMETTRE"), QStringLiteral("icone-valider-black"), {}, true))
    , ActTransmettreTout(
          AjouterAction(QStringLiteral("TransmettreTout"), QStringLiteral("TRANSMETTRE TOUT"), QStringLiteral("icone-valider-black"), {}, true))
    , Memo1(new QPlainTextEdit(this))
    , LblClient(new QLabel(ZoneDetail))
    , LstFactures(new QListWidget(ZoneDetail))
    , GrdDetail(new QTableWidget(ZoneDetail))
    , BtnRafraichir(new TAdvGlowButton(QStringLiteral("Rafraichir"), AdvDetail))
    , module_(std::make_unique<TMdDdePaiement>(Complement::MdBaseFactDev->VaDovuzADO, this))
{
    setObjectName(QStringLiteral("FrmDdePaiement"));
    // Closing the form destroys it, so it has to be allocated with new, and the destructor must
    // clear the global pointers to it.
    setAttribute(Qt::WA_DeleteOnClose);
    lblTitle->setText(S("Demandes de paiement"));
    // A borrowed pointer: module_ keeps the ownership and the destructor resets this global.
    MdDdePaiement = module_.get();
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();
    LblClient->setObjectName(QStringLiteral("LblClient"));
    LblClient->setGeometry(0, 0, 677, 24);
    LstFactures->setObjectName(QStringLiteral("LstFactures"));
    // The same rectangle as GrdDetail just below. The two share the place, so each prepare method
    // shows one and hides the other.
    LstFactures->setGeometry(0, 30, 677, 320);
    GrdDetail->setObjectName(QStringLiteral("GrdDetail"));
    GrdDetail->setGeometry(0, 30, 677, 320);
    GrdDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdDetail->verticalHeader()->hide();
    colonnesDetail_ = new TAjustementColonnes(*GrdDetail);
    BtnRafraichir->setObjectName(QStringLiteral("BtnRafraichir"));
    BtnRafraichir->setToolTip(S("Reprendre les données de la facture"));
    BtnRafraichir->setGeometry(370, 410, 100, 30);

    // Calls ActModifierExecute directly and not through executer, because a sending started from
    // this screen already runs inside it. An exception from the edit therefore reaches that outer
    // handler, and executer's Cancel does not run a second time.
    module_->Envoi.Modifier = [this] { ActModifierExecute(); };
    // The capture copies the module's own search before the assignment replaces it, so the wrapper
    // calls the earlier function and not itself. The wait window is a local: it goes away on
    // return and on an exception alike.
    module_->Envoi.RechercheFacture = [this, recherche = module_->Envoi.RechercheFacture](const QString& Jeton, const QString& NumFacture) {
        TFrmAttenteChargement attente(this);
        attente.Afficher(S("Obtention des informations de votre demande de paiement..."));
        recherche(Jeton, NumFacture);
    };

    // The requests' amounts read as their invoices' do, "62,50 €", at each reading of the list.
    module_->TblDdePaiement.AfterOpen = [apres = module_->TblDdePaiement.AfterOpen](TDataSet& Liste) {
        // The handler the module had set still runs, and runs first. Replacing it without this
        // call would lose whatever it does at each opening.
        if (apres)
            apres(Liste);
        // A null amount shows as an empty cell, which keeps it distinct from a real zero, shown as
        // "0,00 €".
        Liste.FieldByName(QStringLiteral("MNTFACTURETTC")).OnGetText = [](TField& Champ, QString& Texte, bool) {
            Texte = Champ.IsNull() ? QString() : Montant(Champ.AsFloat()) + QStringLiteral(" €");
        };
    };
    // Opened only once the AfterOpen handler above is in place, otherwise the first display would
    // miss the amount format.
    module_->OuvrirListe();
    // Fields and headings pair up by position, so a column added to one list needs its heading at
    // the same rank in the other.
    AfficherListe(module_->TblDdePaiement,
        {QStringLiteral("ID"), QStringLiteral("CLI_RAISOC"), QStringLiteral("NUMFACTURECLIENT"), QStringLiteral("DATEFACTURE"),
            QStringLiteral("MNTFACTURETTC"), QStringLiteral("ETAT")},
        {S("N° demande"), QStringLiteral("Client"), S("N° facture"), QStringLiteral("Date facture"), QStringLiteral("Montant TTC"),
            S("État")});

    connect(ActCreer, &QAction::triggered, this, [this] { executer([this] { ActCreerExecute(); }); });
    connect(ActModifier, &QAction::triggered, this, [this] { executer([this] { ActModifierExecute(); }); });
    connect(ActSupprimer, &QAction::triggered, this, [this] {
        executer([this] {
            if (!RefusProgrammePrincipal())
                module_->Supprimer();
        });
    });
    connect(ActTransmettre, &QAction::triggered, this, [this] {
        executer([this] { module_->Transmettre(); });
        // Runs after a failed sending too, since executer has absorbed the exception: the text and
        // the list then reflect whatever was done before the stop.
        Memo1->setPlainText(module_->Envoi.Memo1);
        relire();
    });
    connect(ActTransmettreTout, &QAction::triggered, this, [this] {
        executer([this] { module_->TransmettreTout(); });
        relire();
    });
    connect(BtnRafraichir, &QPushButton::clicked, this, [this] { executer([this] { BtnRafraichirClick(); }); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { executer([this] { BtnEnregistrerClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
        // The shared routine goes first, because quitterDetail judges by the page and the dataset
        // state it leaves behind.
        ActionBtnAnnuler(module_->TblDdePaiement, *TabPage, *this);
        quitterDetail();
    });
    connect(BtnRetourListe, &QPushButton::clicked, this, [this] {
        ActionRetourListe(*this, HNouveau, HWModification, module_->TblDdePaiement, *BtnEnregistrer, *TabPage);
        quitterDetail();
    });
}

// Each global is cleared only if it still points to this form's objects, so that closing an older
// form leaves a newer one's pointers alone. The body runs before module_ is destroyed, which keeps
// the comparison valid.
TFrmDdePaiement::~TFrmDdePaiement()
{
    if (MdDdePaiement == module_.get())
        MdDdePaiement = nullptr;
    if (FrmDdePaiement == this)
        FrmDdePaiement = nullptr;
}

// Common entry for the user's actions. EAbort ends the action without a message, and any other
// std::exception is shown to the user. Callers get no result, so code placed after the call runs
// in both cases.
void TFrmDdePaiement::executer(const std::function<void()>& Action)
{
    // An entry kept on the list after Annuler holds nothing of its own (the detail did): the
    // list's actions work on the stored row under it.
    if (TabPage->currentIndex() == Heritage::PageListe)
        module_->TblDdePaiement.Cancel();
    // The calls come from Qt slots, and Qt does not support exceptions leaving a slot, hence the
    // catch here.
    try {
        Action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
    }
}

// Reopens the list and keeps the position by rank, not by key. It does nothing while the detail
// shows, as when a sending has switched to the edit: reopening would drop the row being edited.
void TFrmDdePaiement::relire()
{
    if (TabPage->currentIndex() != Heritage::PageListe)
        return;
    const int recNo = module_->TblDdePaiement.RecNo();
    module_->OuvrirListe();
    // The rank is capped to the new row count: from row 5 of a list that now has 4, the cursor
    // goes to row 4. An empty list is left as it is.
    if (recNo > 0 && !module_->TblDdePaiement.IsEmpty())
        module_->TblDdePaiement.SetRecNo(std::min(recNo, module_->TblDdePaiement.RecordCount()));
}

// Called once the module has written the request. The arguments of the call are evaluated first,
// so if the writing throws, none of this runs and the detail keeps the user's entry.
void TFrmDdePaiement::listerSur(int Id, int Ordre)
{
    TQuery& liste = module_->TblDdePaiement;
    // The list's own row is still being appended or edited behind the detail. The module has done
    // the real writing, so this pending copy is dropped before the list is reopened.
    liste.Cancel();
    TabPage->setCurrentIndex(Heritage::PageListe);
    HNouveau = HWModification = false;
    enCours_.reset();
    module_->OuvrirListe();
    liste.Locate({QStringLiteral("ID"), QStringLiteral("ORDER_ID")}, {Id, Ordre});
}

// Forgets the entry only if the detail was really left. If the page still shows, or the row is
// still in edit or insert, the flags and enCours_ must stay, or Enregistrer would no longer know
// what to save.
void TFrmDdePaiement::quitterDetail()
{
    const TDataSetState etat = module_->TblDdePaiement.State();
    if (TabPage->currentIndex() != Heritage::PageListe || etat == dsEdit || etat == dsInsert)
        return;
    HNouveau = HWModification = false;
    enCours_.reset();
}

void TFrmDdePaiement::ActCreerExecute()
{
    ActionCreation(*this, *TabPage, HNouveau, HWModification, module_->TblDdePaiement, RefusCreation, [this] { return preparerCreation(); });
}

// Each refusal returns before cliCode_ or the widgets are touched. On success the detail holds one
// unticked item per invoice that OuvrirFactures returned for the picked client.
bool TFrmDdePaiement::preparerCreation()
{
    if (RefusProgrammePrincipal())
        return false;
    QString code, nom;
    if (!Complement::SelectClientSAPDDE(code, nom))
        return false;
    module_->OuvrirFactures(code);
    if (module_->QrFacturesClient.IsEmpty()) {
        MessageDlgErreur(S("Ce client n'a aucune facture validée de services à la personne sans demande de paiement"));
        return false;
    }
    cliCode_ = code;
    LblClient->setText(QStringLiteral("Client : ") + code + QStringLiteral(" - ") + nom);
    LstFactures->clear();
    TQuery& factures = module_->QrFacturesClient;
    for (factures.First(); !factures.Eof(); factures.Next()) {
        // The three values go through a single arg call, which substitutes them in one pass: a "%"
        // sequence inside an invoice number is not taken for a placeholder.
        auto* item = new QListWidgetItem(S("Facture N°%1 du %2 - %3 € TTC")
                                             .arg(Champ(factures, "DF_NUM").AsString().trimmed(),
                                                 Champ(factures, "DF_DATE").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                                 Montant(Champ(factures, "DF_MONTANT_TTC").AsFloat())),
            LstFactures);
        // The bare number travels with the item, so that BtnEnregistrerClick reads it back without
        // parsing the displayed text.
        item->setData(Qt::UserRole, Champ(factures, "DF_NUM").AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed for the box to appear: Qt draws none for an item without a check state, even one
        // flagged as checkable.
        item->setCheckState(Qt::Unchecked);
    }
    enCours_.reset();
    LstFactures->show();
    GrdDetail->hide();
    BtnRafraichir->hide();
    return true;
}

void TFrmDdePaiement::ActModifierExecute()
{
    ActionModification(
        *this, *TabPage, HNouveau, HWModification, module_->TblDdePaiement, RefusModification, [this] { return preparerModification(); });
}

// Copies the key of the list's current row into id_ and ordre_, which the later refresh and save
// reuse, then reads the row and its lines from their tables to display them.
bool TFrmDdePaiement::preparerModification()
{
    if (RefusProgrammePrincipal())
        return false;
    TQuery& liste = module_->TblDdePaiement;
    id_ = Champ(liste, "ID").AsInteger();
    ordre_ = Champ(liste, "ORDER_ID").AsInteger();
    TQuery ligne;
    lireLigne(ligne, QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT WHERE ID = :ID AND ORDER_ID = :ORDER_ID"));
    TFactureDemande stockee;
    stockee.Numero = Champ(ligne, "NUMFACTURECLIENT").AsString().trimmed();
    stockee.CliCode = Champ(ligne, "CLI_CODE").AsString();
    stockee.DateFacture = Champ(ligne, "DATEFACTURE").AsDateTime().date();
    stockee.DebutEmploi = Champ(ligne, "DATEDEBUTEMPLOI").AsDateTime().date();
    stockee.FinEmploi = Champ(ligne, "DATEFINEMPLOI").AsDateTime().date();
    stockee.TTC = Champ(ligne, "MNTFACTURETTC").AsFloat();
    stockee.HT = Champ(ligne, "MNTFACTUREHT").AsFloat();
    stockee.TVA = Champ(ligne, "MNTFACTURETVA").AsFloat();
    stockee.Acompte = Champ(ligne, "MNTACOMPTE").AsFloat();
    TQuery details;
    lireLigne(details, QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT_DETAIL_2 WHERE ID = :ID AND ORDER_ID = :ORDER_ID ORDER BY ORDER_ID_DETAIL"));
    // The braces fill TLigneDemande by position: five texts (activity, nature, unit, two
    // complements), then quantity, TTC, HT and TVA. The order must follow the struct's members.
    for (details.First(); !details.Eof(); details.Next())
        stockee.Lignes.push_back(TLigneDemande{Champ(details, "CODE_ACTIVITE").AsString(), Champ(details, "CODE_NATURE").AsString(),
            Champ(details, "UNITE").AsString(), Champ(details, "COMPLEMENT1").AsString(), Champ(details, "COMPLEMENT2").AsString(),
            Champ(details, "QUANTITE").AsFloat(), Champ(details, "MNTPRESTATIONTTC").AsFloat(), Champ(details, "MNTPRESTATIONHT").AsFloat(),
            Champ(details, "MNTPRESTATIONTVA").AsFloat()});
    // The stored values are for display only. With enCours_ empty, Enregistrer refuses until the
    // invoice has been read again.
    enCours_.reset();
    afficher(stockee);
    LstFactures->hide();
    GrdDetail->show();
    BtnRafraichir->show();
    return true;
}

// Opens the caller's query on the list's database. id_ and ordre_ must be set beforehand, and the
// SQL must name both parameters.
void TFrmDdePaiement::lireLigne(TQuery& Requete, const QString& Sql)
{
    Requete.SetDatabase(module_->TblDdePaiement.Database());
    Requete.SetSQL(Sql);
    donnees::Rouvrir(Requete, {{"ID", id_}, {"ORDER_ID", ordre_}});
}

void TFrmDdePaiement::afficher(const TFactureDemande& Facture)
{
    LblClient->setText(S("Facture N°%1 du %2 - période du %3 au %4 - %5 € TTC")
                           .arg(Facture.Numero, Facture.DateFacture.toString(QStringLiteral("dd/MM/yyyy")),
                               Facture.DebutEmploi.toString(QStringLiteral("dd/MM/yyyy")), Facture.FinEmploi.toString(QStringLiteral("dd/MM/yyyy")),
                               Montant(Facture.TTC)));
    // Removes the headings along with the cells, which is why they are set again at each display.
    GrdDetail->clear();
    GrdDetail->setColumnCount(7);
    GrdDetail->setHorizontalHeaderLabels({S("Activité"), QStringLiteral("Nature"), S("Quantité"), S("Unité"), QStringLiteral("Montant TTC"),
        QStringLiteral("Montant HT"), QStringLiteral("TVA")});
    GrdDetail->setRowCount(int(Facture.Lignes.size()));
    int rang = 0;
    for (const TLigneDemande& l : Facture.Lignes) {
        // The cells follow the order of the headings above, where the quantity comes before the
        // unit, unlike in TLigneDemande's initialisation.
        const QStringList cellules{l.Activite, l.Nature, QLocale().toString(l.Quantite), l.Unite, Montant(l.TTC), Montant(l.HT), Montant(l.TVA)};
        for (int c = 0; c < cellules.size(); ++c)
            GrdDetail->setItem(rang, c, new QTableWidgetItem(cellules[c]));
        ++rang;
    }
    colonnesDetail_->Ajuster();
}

void TFrmDdePaiement::BtnRafraichirClick()
{
    TQuery ligne;
    lireLigne(ligne, QStringLiteral("SELECT NUMFACTURECLIENT FROM SAP_DDE_PAIEMENT WHERE ID = :ID AND ORDER_ID = :ORDER_ID"));
    // enCours_ changes only once LireFacture has returned: if it throws, the previous content
    // stays.
    enCours_ = std::make_unique<TFactureDemande>(module_->LireFacture(Champ(ligne, "NUMFACTURECLIENT").AsString().trimmed()));
    afficher(*enCours_);
}

// Writes a creation from the ticked items or an edit from enCours_, and does nothing if neither
// flag is set.
void TFrmDdePaiement::BtnEnregistrerClick()
{
    if (HNouveau) {
        if (RefusProgrammePrincipal())
            return;
        QStringList factures;
        for (int i = 0; i < LstFactures->count(); ++i)
            if (LstFactures->item(i)->checkState() == Qt::Checked)
                factures << LstFactures->item(i)->data(Qt::UserRole).toString();
        // Creer returns the new request's ID, and the list is then placed on its row of ORDER_ID
        // 1.
        listerSur(module_->Creer(cliCode_, factures), 1);
        return;
    }
    if (!HWModification)
        return;
    if (!enCours_) {
        MessageDlgErreur(S("Cliquez sur le bouton \"Rafraichir\" pour reprendre les données de la facture avant d'enregistrer"));
        return;
    }
    module_->Enregistrer(id_, ordre_, *enCours_);
    listerSur(id_, ordre_);
}
