#pragma once
// The date on which a quote or an order was accepted, a supplier order sent or its articles
// received. A quote or an order is not accepted before its own date.

#include "FDateDocument.h"

class TFrmSelDateAccept : public TFrmDateDocument {
    Q_OBJECT
public:
    // DateDocument: the date of the quote or order accepted; none for the other kinds.
    TFrmSelDateAccept(const QString& TypeDF, const QDate& DateDocument, QWidget* parent = nullptr);

protected:
    bool DateAcceptee(const QDate& Date) override;

private:
    QDate dateDocument_;
};
