#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Connection;
struct sqlite3_stmt;

// One column value of the current row. NULL reads as the empty text, or as 0 where an integer is asked.
class Field
{
  public:
    explicit Field(QVariant value) : m_value(std::move(value)) {}
    bool isNull() const { return m_value.isNull(); }
    QString asString() const;
    // Raises ConvertError for a text that is not a whole number.
    int asInteger() const;
    const QVariant &value() const { return m_value; }

  private:
    QVariant m_value;
};

// A query object in the manner every window uses: close, replace the SQL text (one or several lines),
// bind the values, then open (rows) or execute (no rows). An open result is held in memory, so
// RecordCount() is exact as soon as it is open. Values are bound to '?' placeholders in order.
class Query
{
  public:
    explicit Query(Connection *connection = nullptr) : m_connection(connection) {}

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }

    QStringList &sql() { return m_sql; }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    void setSql(const QString &text);
    Query &bind(const QVariant &value);

    void open();
    void execute();
    void close();
    bool isActive() const { return m_active; }

    int RecordCount() const { return m_rowCount; }
    // 1-based position of the current row; 0 for an empty result.
    int RecNo() const { return m_rowCount ? m_row + 1 : 0; }
    void first();
    void prior();
    void next();
    void last();
    void moveBy(int rows);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Column lookup is case-insensitive. An unknown column raises DatabaseError.
    Field fieldByName(const QString &name) const;
    QString asString(const QString &name) const { return fieldByName(name).asString(); }
    int asInteger(const QString &name) const { return fieldByName(name).asInteger(); }
    bool hasField(const QString &name) const { return m_columnIndex.contains(name.toLower()); }

    // Editable result (a single-table SELECT): find a row, change or add one, and write it back.
    bool locate(const QString &column, const QVariant &value);
    void edit();
    void insert();
    void setFieldValue(const QString &name, const QVariant &value);
    void post();

  private:
    // The statement for the SQL text with the values bound; the values are used up.
    sqlite3_stmt *prepareBound();
    // Resets the statement after stepping; raises DatabaseError when the last step failed.
    void finishSteps(sqlite3_stmt *statement, int lastResult);
    enum class EditState { Browse, Edit, Insert };
    int columnOf(const QString &name) const;
    void requireActive() const;
    QString sourceTable() const;

    Connection *m_connection = nullptr;
    QStringList m_sql;
    QVariantList m_params;

    bool m_active = false;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;
    QString m_table;
    std::vector<QVariant> m_values; // row-major, m_columns.size() per row
    int m_rowCount = 0;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;

    EditState m_state = EditState::Browse;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
};
