#pragma once
// "Liste des contacts": the contacts of the note's customer, each with its name, its e-mail line
// and its numbers, from the contacts query of the note entry's source.

#include <QDialog>

class QListWidget;
class TSQuery;

class TFrmDetailContactNote1 : public QDialog {
    Q_OBJECT
public:
    // Contacts is open on the customer's contacts.
    explicit TFrmDetailContactNote1(TSQuery& Contacts, QWidget* parent = nullptr);
    ~TFrmDetailContactNote1() override;

    QListWidget* DBAdvSmoothListBox1;
};

inline TFrmDetailContactNote1* FrmDetailContactNote1 = nullptr;
