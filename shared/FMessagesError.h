#pragma once
// The error box: one HTML label, "OK".

#include "BoiteMessage.h"

class TFrmMessagesErreur : public TBoiteMessage {
    Q_OBJECT
public:
    TFrmMessagesErreur(const QString& Messages, Programme programme, QWidget* parent = nullptr);

protected:
    void Dimensionner() override;

private:
    QString messages_;
    HtmlLabel* HTMLabel1;
};
