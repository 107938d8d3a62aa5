#pragma once
// The client picker of the add-on: every customer with an address, filtered on its registration
// with the service besides the search fields; a registered customer shows in green when its
// account is activated ("OK"), in red when it is refused ("KO").

#include "FAideClientCommun.h"

class QComboBox;

// The main program has a SelectClient of its own; these are the add-on's.
namespace Complement {

class TFrmAideClient : public TFrmAideClientCommun {
    Q_OBJECT
public:
    explicit TFrmAideClient(QWidget* parent = nullptr);

    // "Tous les clients", "Inscrits", "Non inscrits".
    QComboBox* CbInscription;

protected:
    TInscription Inscription() const override;
};

inline TFrmAideClient* FrmAideClient = nullptr;

// True with the code and name of the customer chosen; false, both untouched, otherwise.
bool SelectClient(QString& CliCode, QString& CliRaisoc);

} // namespace Complement
