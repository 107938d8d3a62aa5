#pragma once
// The mailbox in memory, one item per message of every folder, in the order of creation, and
// its file messages.dat. An item's header values (From, Subject, Date, Priority, Message-ID) are
// parsed from its lines when first asked and kept until the item changes.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

enum TclMailMessageStatus { msDraft, msOutbox, msSent, msInbox, msDeleted };

class TclMailMessageList;

class TclMailMessageItem {
public:
    explicit TclMailMessageItem(TclMailMessageList& Liste);

    const QStringList& MailMessage() const { return lignes_; }
    void SetMailMessage(const QStringList& Lignes);
    TclMailMessageStatus Status() const { return status_; }
    void SetStatus(TclMailMessageStatus Valeur);
    bool MarkedAsRead() const { return lu_; }
    void SetMarkedAsRead(bool Valeur);
    const QString& UID() const { return uid_; }
    void SetUID(const QString& Valeur) { uid_ = Valeur; }
    // The lines, the status and the read flag; never the server id.
    void Assign(const TclMailMessageItem& Source);

    // Each parses the header again while its own value is still empty.
    QString From();
    QString Subject();
    QDateTime Date();
    // 0 low, 1 normal, 2 high.
    int Priority();
    QString MessageID();

private:
    void Invalider();
    void LireEntete();

    TclMailMessageList& liste_;
    QStringList lignes_;
    TclMailMessageStatus status_ = msDraft;
    bool lu_ = false;
    QString uid_;
    QString from_, subject_, messageId_;
    QDateTime date_;
    int priority_ = 0;
};

class TclMailMessageList {
public:
    // Called after every change of an item and, outside an update bracket, every addition or
    // removal; not stored.
    std::function<void(TclMailMessageList&)> OnChange;

    int Count() const { return static_cast<int>(items_.size()); }
    TclMailMessageItem* Items(int Index) const { return items_.at(static_cast<size_t>(Index)).get(); }
    // A new draft, unread, without server id, at the end; the list notifies once.
    TclMailMessageItem* Ajouter();
    // The item leaves the list and is freed.
    void Supprimer(TclMailMessageItem* Item);
    void Vider();
    // The first item whose server id is exactly Uid.
    TclMailMessageItem* ChercherUID(const QString& Uid) const;
    void NotifierChangement();

    // A missing file is an empty mailbox. A damaged one keeps the items read before the damage
    // and throws the error.
    void LoadFromFile(const QString& Chemin);
    // The file is written anew; an error is thrown.
    void SaveToFile(const QString& Chemin) const;

private:
    void DebutMiseAJour() { ++miseAJour_; }
    void FinMiseAJour();

    std::vector<std::unique_ptr<TclMailMessageItem>> items_;
    int miseAJour_ = 0;
    bool changementEnAttente_ = false;
};
