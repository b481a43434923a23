# The headers each kind of file precompiles: only what comes from outside the tree.
# The core's list holds no widget header, so a core file still cannot use a window.
set(JXC_CORE_HEADERS
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QRegularExpression> <QSettings> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>
  <QString> <QStringList> <QVariant>
  <algorithm> <cmath> <functional> <memory> <optional> <stdexcept>)
set(JXC_UI_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMenuBar>
  <QPainter> <QPushButton> <QRadioButton> <QTableView> <QTextEdit> <QVBoxLayout> <QWidget>)
