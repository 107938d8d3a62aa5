/*
 * Shows the mailbox in a dialog: a folder tree with message counts, the list of the chosen
 * folder's messages, and the actions that write, open, answer, forward, delete, send and receive.
 * The messages and accounts belong to Module; the window tells it which folder is selected, and
 * ViderListe and AjouterMessageListe are the two methods that empty and fill the list. Each row
 * carries a pointer to its message, which the actions read back through MessageSelectionne. A
 * change reported by the message list comes in through OnChange and redoes the folder labels and
 * the rows. The mailbox is loaded in the constructor and saved in the destructor, so closing the
 * window is what writes it.
 */
#include "FListMessage.h"

#include "BoutonVerre.h"
#include "FAccounts.h"
#include "MessageMail.h"
#include "Messages.h"
#include "UClasses.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct Dossier {
    TclMailMessageStatus status;
    const char* nom;
};

// The order here is the order of the tree's nodes. MajLibellesDossiers pairs node i with entry i,
// so the tree must not be sorted or given other top-level nodes.
const Dossier Dossiers[] = {
    {msInbox, "Boite de réception"},
    {msOutbox, "Boite d'envoi"},
    {msSent, "Elements envoyés"},
    {msDeleted, "Eléments supprimés"},
    {msDraft, "Brouillons"},
};

// Gives null when there is no row. The pointer is stored as void* by AjouterMessageListe from a
// TclMailMessageItem*, and the cast back is right only for that exact type.
TclMailMessageItem* ItemDe(const QTreeWidgetItem* Ligne)
{
    return Ligne != nullptr ? static_cast<TclMailMessageItem*>(Ligne->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

TFrmListMessage::TFrmListMessage(QWidget* parent)
    : QDialog(parent)
    , Module(std::make_unique<TMdMessagerie>())
    , Attente(std::make_unique<TFrmAttEnvoiMessage>())
{
    setObjectName(QStringLiteral("FrmListMessage"));
    setWindowTitle(QStringLiteral("Boite de réception"));
    // Freed when closed, which saves the mailbox.
    setAttribute(Qt::WA_DeleteOnClose);
    Attente->OnArreter = [this] { Module->ArreterEnvoi(); };
    // Module receives plain pointers to members of this window, so it must not use them once the
    // window is gone.
    Module->Attente = Attente.get();
    Module->Composition = &Composition;

    tvFolders = new QTreeWidget(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setHeaderHidden(true);
    for (const Dossier& d : Dossiers) {
        auto* noeud = new QTreeWidgetItem(tvFolders, {QString::fromUtf8(d.nom)});
        // The status is kept as an int in the node, where SelectionnerDossier and
        // DossierSelectionne look it up without relying on the label, which changes with the
        // count.
        noeud->setData(0, Qt::UserRole, static_cast<int>(d.status));
    }
    lvMessages = new QTreeWidget(this);
    lvMessages->setObjectName(QStringLiteral("lvMessages"));
    lvMessages->setRootIsDecorated(false);
    lvMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMessages->setHeaderLabels({QString(), QStringLiteral("De"), QStringLiteral("Objet"), QStringLiteral("Date réception")});
    // The subject takes the room the sender and the date leave, so neither is cut while the
    // window has room, and no column lies past the list's right edge.
    QHeaderView& colonnes = *lvMessages->header();
    colonnes.setStretchLastSection(false);
    colonnes.resizeSection(0, 24);
    colonnes.setSectionResizeMode(1, QHeaderView::ResizeToContents);
    colonnes.setSectionResizeMode(2, QHeaderView::Stretch);
    colonnes.setSectionResizeMode(3, QHeaderView::ResizeToContents);
    lvMessages->setContextMenuPolicy(Qt::ActionsContextMenu);

    const auto action = [this](const char* nom, const QString& texte) {
        auto* a = new QAction(texte, this);
        a->setObjectName(QLatin1String(nom));
        return a;
    };
    actNewMessage = action("actNewMessage", QStringLiteral("Nouveau"));
    actNewMessage->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    actOpenMessage = action("actOpenMessage", QStringLiteral("&Ouvrir"));
    actOpenMessage->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    actReplyToSender = action("actReplyToSender", QStringLiteral("&Répondre"));
    actReplyToAll = action("actReplyToAll", QStringLiteral("Répondre à tous"));
    actForwardMessage = action("actForwardMessage", QStringLiteral("&Transférer"));
    actMessageSource = action("actMessageSource", QStringLiteral("Message Source"));
    actDeleteMessage = action("actDeleteMessage", QStringLiteral("&Supprimer"));
    actDeleteMessage->setShortcut(QKeySequence::Delete);
    actMarkMessageAsRead = action("actMarkMessageAsRead", QStringLiteral("Mark as R&ead"));
    actMarkMessageAsUnread = action("actMarkMessageAsUnread", QStringLiteral("Mark as &Unread"));
    // A new action for each separator: a widget holds a given action once, so adding the same one
    // again would move it instead of drawing a second line.
    const auto separateur = [this] {
        auto* s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    lvMessages->addActions({actOpenMessage, actReplyToSender, actReplyToAll, actForwardMessage, separateur(), actMessageSource, separateur(),
        actDeleteMessage, separateur(), actMarkMessageAsRead, actMarkMessageAsUnread});
    // actNewMessage is not in the list's menu, so this is what attaches it to a widget; without it
    // Ctrl+N would not fire.
    addActions({actNewMessage, actOpenMessage, actDeleteMessage});
    connect(actNewMessage, &QAction::triggered, this, &TFrmListMessage::NouveauMessage);
    connect(actOpenMessage, &QAction::triggered, this, [this] { OuvrirMessage(TModeReponse::Edition); });
    connect(actReplyToSender, &QAction::triggered, this, [this] { OuvrirMessage(TModeReponse::Reponse); });
    connect(actReplyToAll, &QAction::triggered, this, [this] { OuvrirMessage(TModeReponse::ReponseATous); });
    connect(actForwardMessage, &QAction::triggered, this, [this] { OuvrirMessage(TModeReponse::Transfert); });
    connect(actDeleteMessage, &QAction::triggered, this, &TFrmListMessage::SupprimerMessage);
    connect(actMessageSource, &QAction::triggered, this, &TFrmListMessage::AfficherSource);
    connect(actMarkMessageAsRead, &QAction::triggered, this, [this] {
        if (TclMailMessageItem* item = MessageSelectionne())
            item->SetMarkedAsRead(true);
    });
    connect(actMarkMessageAsUnread, &QAction::triggered, this, [this] {
        if (TclMailMessageItem* item = MessageSelectionne())
            item->SetMarkedAsRead(false);
    });
    connect(lvMessages, &QTreeWidget::itemDoubleClicked, actOpenMessage, &QAction::trigger);
    connect(lvMessages, &QTreeWidget::currentItemChanged, this, &TFrmListMessage::MajActions);
    // Uses BtnEnvoyer and the other buttons, which are created further down, so no folder may be
    // made current before the constructor ends; showEvent makes the first selection. MajActions
    // comes after the list has been redone, because it looks at the row that is current then.
    connect(tvFolders, &QTreeWidget::currentItemChanged, this, [this] {
        MajLibellesDossiers();
        Module->AfficherMessagesDossier(DossierSelectionne());
        MajActions();
        BtnEnvoyer->setEnabled(Module->CompteParametre() && Module->Messages.Count() > 0);
    });

    // The click triggers the action, so button, menu and shortcut share one handler. Only the
    // click is linked, not the enabled state, which is why MajActions sets both the action and its
    // button.
    const auto bouton = [this](const char* nom, const QString& texte, QAction* a) {
        QPushButton* b = BoutonVerre(this, QLatin1String(nom), texte, GrisRepos, GrisSurvol);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    BtnNouveau = bouton("BtnNouveau", QStringLiteral("Nouveau"), actNewMessage);
    BtnRepondre = bouton("BtnRepondre", QStringLiteral("Répondre"), actReplyToSender);
    BtnRepondreTous = bouton("BtnRepondreTous", QStringLiteral("Répondre à tous"), actReplyToAll);
    BtnTransferer = bouton("BtnTransferer", QStringLiteral("Transférer"), actForwardMessage);
    BtnSupprimer = bouton("BtnSupprimer", QStringLiteral("Supprimer"), actDeleteMessage);
    BtnAccount = BoutonVerre(this, QStringLiteral("BtnAccount"), QStringLiteral("Compte"), GrisRepos, GrisSurvol);
    BtnEnvoyer = BoutonVerre(this, QStringLiteral("BtnEnvoyer"), QStringLiteral("Envoyer"), RougeRepos, RougeSurvol);
    BtnReceive = BoutonVerre(this, QStringLiteral("BtnReceive"), QStringLiteral("Recevoir"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnAccount, &QPushButton::clicked, this, &TFrmListMessage::ParametrerCompte);
    connect(BtnEnvoyer, &QPushButton::clicked, this, [this] {
        const TSablier sablier;
        Module->EnvoyerMessagesEnAttente();
    });
    connect(BtnReceive, &QPushButton::clicked, this, [this] {
        const TSablier sablier;
        // ListeMessagesModifiee runs processEvents, so a change reported during the reception
        // would let waiting clicks and keys start other commands in the middle of it. Disabling
        // the window keeps them out.
        setEnabled(false);
        Module->RecevoirMessages();
        setEnabled(true);
    });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);

    auto* barre = new QHBoxLayout;
    for (QPushButton* b : {BtnNouveau, BtnRepondre, BtnRepondreTous, BtnTransferer, BtnSupprimer})
        barre->addWidget(b);
    barre->addStretch();
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(tvFolders);
    milieu->addWidget(lvMessages, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    for (QPushButton* b : {BtnAccount, BtnEnvoyer, BtnReceive, BtnFermer})
        bas->addWidget(b);
    auto* racine = new QVBoxLayout(this);
    racine->addLayout(barre);
    racine->addLayout(milieu, 1);
    racine->addLayout(bas);
    resize(1000, 580);

    // Changes reported while the files load reach ListeMessagesModifiee, which drops them as long
    // as ChargementEnCours is set. Vue is given last, so the module has no view during the load;
    // the list is first filled when showEvent selects a folder.
    Module->Messages.OnChange = [this](TclMailMessageList&) { ListeMessagesModifiee(); };
    Module->ChargerFichiers();
    Module->Vue = this;
}

// The view and the callback are detached before saving, so that nothing done by the save can call
// into a window being destroyed. FrmListMessage is cleared only if it still points to this window.
// A failed save is shown in a message, since an exception leaving a destructor would end the
// program.
TFrmListMessage::~TFrmListMessage()
{
    if (FrmListMessage == this)
        FrmListMessage = nullptr;
    Module->Vue = nullptr;
    Module->Messages.OnChange = nullptr;
    try {
        Module->EnregistrerMessages();
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
}

// Without an account, writing, receiving and sending are off. With one, sending also needs a
// message in the list: an account and 0 messages leaves Nouveau and Recevoir on, Envoyer off.
void TFrmListMessage::ActiverCompte()
{
    const bool compte = Module->CompteParametre();
    BtnReceive->setEnabled(compte);
    BtnNouveau->setEnabled(compte);
    BtnEnvoyer->setEnabled(compte && Module->Messages.Count() > 0);
}

// Selecting the inbox fills the list through the tree's currentItemChanged. If the inbox is
// already current no signal comes, so MajActions is called here as well.
void TFrmListMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ActiverCompte();
    SelectionnerDossier(msInbox);
    MajActions();
}

// Closing deletes the window and saves the mailbox, so it is refused while either connection is
// open. Both states are read once at the start: a transfer that ends while its message is on
// screen still cancels this close, and the user closes again.
void TFrmListMessage::closeEvent(QCloseEvent* event)
{
    const bool envoi = Module->clSMTP.Connecte(), reception = Module->clPOP3.Connecte();
    if (envoi)
        MessageDlgErreur(QStringLiteral("Envoi des messages en cours...veuillez patienter..."));
    if (reception)
        MessageDlgErreur(QStringLiteral("Réception des messages en cours...veuillez patienter..."));
    if (envoi || reception) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmListMessage::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the Fermer button, hence close() and the check in closeEvent, rather
    // than through QDialog's own reject.
    if (event->key() == Qt::Key_Escape) {
        BtnFermer->click();
        return;
    }
    // Enter opens the message only when the list has the focus; elsewhere QDialog handles it and
    // may press its default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && lvMessages->hasFocus()) {
        actOpenMessage->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmListMessage::ListeMessagesModifiee()
{
    if (Module->ChargementEnCours)
        return;
    MajLibellesDossiers();
    Module->AfficherMessagesDossier(DossierSelectionne());
    // Lets the window repaint during a long run of changes. Other handlers can run here, inside
    // the call that changed the list, so that caller must not assume the selection is still the
    // same.
    QApplication::processEvents();
}

// Deletes the rows, not the messages they point to. No row is current afterwards, so
// MessageSelectionne gives null until one is chosen.
void TFrmListMessage::ViderListe()
{
    lvMessages->clear();
}

// Item must be the stored message itself, not a temporary copy: the row keeps its address without
// owning it, so the row has to go before the message does. Priority 2 shows "!", 0 shows an arrow
// and other values, such as 1, show nothing. Unread messages are bold in all four columns.
void TFrmListMessage::AjouterMessageListe(TclMailMessageItem& Item)
{
    auto* ligne = new QTreeWidgetItem(lvMessages);
    const int priorite = Item.Priority();
    ligne->setText(0, priorite == 2 ? QStringLiteral("!") : priorite == 0 ? QStringLiteral("↓") : QString());
    ligne->setText(1, Item.From());
    ligne->setText(2, Item.Subject());
    ligne->setText(3, Item.Date().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    ligne->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&Item)));
    QFont police = ligne->font(1);
    police.setBold(!Item.MarkedAsRead());
    for (int colonne = 0; colonne < 4; ++colonne)
        ligne->setFont(colonne, police);
}

void TFrmListMessage::SelectionnerBrouillons()
{
    SelectionnerDossier(msDraft);
}

// A change of node fires the tree's handler, which refills the list. A status found in no node, or
// the folder already current, changes nothing.
void TFrmListMessage::SelectionnerDossier(TclMailMessageStatus Status)
{
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        if (tvFolders->topLevelItem(i)->data(0, Qt::UserRole).toInt() == Status)
            tvFolders->setCurrentItem(tvFolders->topLevelItem(i));
}

TclMailMessageItem* TFrmListMessage::MessageSelectionne() const
{
    return ItemDe(lvMessages->currentItem());
}

// Falls back to the inbox when no folder is current, which is the case until the window is first
// shown.
TclMailMessageStatus TFrmListMessage::DossierSelectionne() const
{
    const QTreeWidgetItem* noeud = tvFolders->currentItem();
    return noeud != nullptr ? static_cast<TclMailMessageStatus>(noeud->data(0, Qt::UserRole).toInt()) : msInbox;
}

// The count is shown only when it is not zero: 3 drafts give "Brouillons (3)", none gives
// "Brouillons".
void TFrmListMessage::MajLibellesDossiers()
{
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i) {
        QTreeWidgetItem* noeud = tvFolders->topLevelItem(i);
        const QString nom = QString::fromUtf8(Dossiers[i].nom);
        const int n = Module->NombreMessages(Dossiers[i].status);
        noeud->setText(0, n == 0 ? nom : QStringLiteral("%1 (%2)").arg(nom).arg(n));
    }
}

// Replies need a message with inbox status; forwarding accepts any status but the outbox. So a
// selected draft can be forwarded but not answered, and a message in the outbox allows neither.
// With no selection everything here is off, and item is not read because choisi is tested first.
void TFrmListMessage::MajActions()
{
    TclMailMessageItem* item = MessageSelectionne();
    const bool choisi = item != nullptr;
    for (QAction* a : {actMessageSource, actOpenMessage, actDeleteMessage})
        a->setEnabled(choisi);
    BtnSupprimer->setEnabled(choisi);
    actMarkMessageAsRead->setEnabled(choisi && !item->MarkedAsRead());
    actMarkMessageAsUnread->setEnabled(choisi && item->MarkedAsRead());
    const bool recu = choisi && item->Status() == msInbox;
    for (QAction* a : {actReplyToSender, actReplyToAll})
        a->setEnabled(recu);
    BtnRepondre->setEnabled(recu);
    BtnRepondreTous->setEnabled(recu);
    const bool transferable = choisi && item->Status() != msOutbox;
    actForwardMessage->setEnabled(transferable);
    BtnTransferer->setEnabled(transferable);
}

// Still reachable without an account, because ActiverCompte disables the button but not the action
// behind Ctrl+N. It then offers to set one up; the new message itself has to be asked for again.
void TFrmListMessage::NouveauMessage()
{
    if (Module->CompteParametre()) {
        ExecuterCommande([this] { Module->NouveauMessage(); });
        return;
    }
    if (MessageDlgInfoAsk(QStringLiteral("Aucun compte de messagerie n'a été paramétré"), QStringLiteral("Voulez-vous en créer un ?"))) {
        ParametrerCompte();
        MajActions();
    }
}

// Edition works on the selected message; the reply and forward modes work on a copy added to the
// list as a draft, so the original keeps its text and status. A reply that is cancelled (result 0)
// has its copy removed, one kept (1) stays in the drafts, and one sent (2) is handed to
// EnvoyerMessage.
void TFrmListMessage::OuvrirMessage(TModeReponse Mode)
{
    // Events handled while a message is open can trigger the action again; the second call is
    // dropped.
    if (ouvertureEnCours_)
        return;
    TclMailMessageItem* choisi = MessageSelectionne();
    if (choisi == nullptr)
        return;
    ouvertureEnCours_ = true;
    try {
        TclMailMessageItem* edite = choisi;
        if (Mode != TModeReponse::Edition) {
            edite = Module->Messages.Ajouter();
            edite->Assign(*choisi);
            edite->SetStatus(msDraft);
        }
        TMessageMail mail;
        mail.LireLignes(choisi->MailMessage());
        // Drafts and outbox messages can be edited. A deleted one can be only if its sender is the
        // account's own address, compared without case; a received mail in the deleted folder
        // therefore opens for reading.
        const bool modifiable = choisi->Status() == msDraft || choisi->Status() == msOutbox
            || (choisi->Status() == msDeleted && mail.AdresseExpediteur().toLower() == Module->Comptes.EMail.toLower());
        if (Mode != TModeReponse::Edition || modifiable) {
            QStringList lignes = edite->MailMessage();
            const int resultat = EditerMessageReponse(lignes, Mode, FormeAffichee(Module->Comptes.Name, Module->Comptes.EMail), 1, 80);
            // The editor works on a local copy of the lines, so after a cancelled edition the
            // stored text is unchanged.
            if (resultat != 0)
                edite->SetMailMessage(lignes);
            if (resultat == 1) {
                // A message from the outbox that is kept as a draft leaves the outbox here, and
                // being marked unread it appears in bold.
                edite->SetStatus(msDraft);
                edite->SetMarkedAsRead(false);
            } else if (resultat == 2)
                Module->EnvoyerMessage(edite);
            else if (Mode != TModeReponse::Edition)
                Module->Messages.Supprimer(edite);
            else
                edite->SetMarkedAsRead(true);
        } else {
            AfficherMessage(choisi->MailMessage());
            choisi->SetMarkedAsRead(true);
        }
    } catch (...) {
        // The flag must fall on this path too, otherwise no message could be opened again in this
        // window.
        ouvertureEnCours_ = false;
        throw;
    }
    ouvertureEnCours_ = false;
}

void TFrmListMessage::AfficherSource()
{
    const TclMailMessageItem* item = MessageSelectionne();
    if (item == nullptr)
        return;
    QDialog source(this);
    source.setObjectName(QStringLiteral("FrmSourceMessage"));
    source.setWindowTitle(QStringLiteral("Message Source"));
    auto* texte = new QPlainTextEdit(item->MailMessage().join(QLatin1Char('\n')), &source);
    texte->setObjectName(QStringLiteral("MemoSource"));
    texte->setReadOnly(true);
    auto* page = new QVBoxLayout(&source);
    page->addWidget(texte);
    source.resize(760, 520);
    source.exec();
}

// Deletes in two steps: the first call moves the message to the deleted folder, and a second one,
// made on it there, removes it from the list for good.
void TFrmListMessage::SupprimerMessage()
{
    TclMailMessageItem* item = MessageSelectionne();
    if (item == nullptr)
        return;
    if (item->Status() == msDeleted)
        Module->Messages.Supprimer(item);
    else
        item->SetStatus(msDeleted);
}

// Saves whatever the account dialog leaves, without looking at how it was closed. If saving fails
// the error is shown, and the buttons still follow the accounts held in memory.
void TFrmListMessage::ParametrerCompte()
{
    ParametrerCompteMail(Module->Comptes);
    try {
        Module->EnregistrerComptes();
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
    ActiverCompte();
}
