/*
 * Shows a customer's contacts as a list, one three-line item per row of a query that the caller
 * has opened. The rows are read once, in the constructor, so the list is a snapshot and the query
 * is left at its end.
 */
#include "FDetailContactNote1.h"

#include "QrSigma.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFrmDetailContactNote1::TFrmDetailContactNote1(TSQuery& Contacts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDetailContactNote1"));
    setWindowTitle(QStringLiteral("Liste des contacts"));
    DBAdvSmoothListBox1 = new QListWidget(this);
    DBAdvSmoothListBox1->setObjectName(QStringLiteral("DBAdvSmoothListBox1"));
    DBAdvSmoothListBox1->setAlternatingRowColors(true);
    for (Contacts.First(); !Contacts.Eof(); Contacts.Next()) {
        const auto champ = [&Contacts](const char* Nom) { return Contacts.FieldByName(QString::fromLatin1(Nom)).AsString(); };
        auto* ligne = new QListWidgetItem(
            champ("INTERLOCUTEUR") + QLatin1Char('\n') + champ("EMAIL") + QLatin1Char('\n') + champ("TELPHONIE"), DBAdvSmoothListBox1);
        // A fixed height of 50 gives the three lines of text the same room in each row.
        ligne->setSizeHint(QSize(0, 50));
    }
    // With no contact there is no row 0, and the list simply has no current row.
    DBAdvSmoothListBox1->setCurrentRow(0);
    auto* page = new QVBoxLayout(this);
    page->addWidget(new QLabel(QStringLiteral("Liste des contacts"), this));
    page->addWidget(DBAdvSmoothListBox1);
    FrmDetailContactNote1 = this;
}

TFrmDetailContactNote1::~TFrmDetailContactNote1()
{
    // The global follows the dialog built last; the test keeps an older dialog's destruction from
    // clearing a newer one's pointer.
    if (FrmDetailContactNote1 == this)
        FrmDetailContactNote1 = nullptr;
}
