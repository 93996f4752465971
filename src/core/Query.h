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
// bind the values, then open (rows) or execute (no rows). RecordCount() is exact as soon as a result is
// open. Values are bound to '?' placeholders in order.
class Query
{
  public:
    // How an opened result is read. Whole: every row and column at opening. RowByRow, for a statement
    // "SELECT * FROM table [WHERE ...] [ORDER BY ...] [LIMIT ...]": the rowids of the rows at opening
    // (the same statement with rowid in place of the star), a row's columns when it is first read at its
    // position, so a long list costs little more than a short one. Only such a result is editable.
    // Any other statement is read whole.
    enum class Reading { Whole, RowByRow };

    explicit Query(Connection *connection = nullptr, Reading reading = Reading::Whole)
        : m_connection(connection), m_reading(reading)
    {
    }

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }
    // Takes effect at the next open.
    void setReading(Reading reading) { m_reading = reading; }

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

    // Moves to the first row whose column equals value as text (a NULL equals nothing). The rows are
    // found through an index of the column built at the first search and kept up to date by post.
    bool locate(const QString &column, const QVariant &value);
    // Editable result (read RowByRow): change or add a row and write it back. post finds the row by its
    // rowid and raises DatabaseError when no row changed.
    void edit();
    void insert();
    void setFieldValue(const QString &name, const QVariant &value);
    void post();

  private:
    // The statement for text with the values bound.
    sqlite3_stmt *prepareBound(const QString &text, const QVariantList &params);
    // Resets the statement after stepping; raises DatabaseError when the last step failed.
    void finishSteps(sqlite3_stmt *statement, int lastResult) const;
    enum class EditState { Browse, Edit, Insert };
    void readColumns(sqlite3_stmt *statement);
    bool openRowByRow(const QVariantList &params);
    void openWhole(const QVariantList &params);
    // The columns of the row at position row (0-based), read once per visit.
    const std::vector<QVariant> &rowValues(int row) const;
    void indexColumn(int column);
    int columnOf(const QString &name) const;
    void requireActive() const;
    void requireEditable() const;

    Connection *m_connection = nullptr;
    Reading m_reading = Reading::Whole;
    QStringList m_sql;
    QVariantList m_params;

    bool m_active = false;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;
    std::vector<QVariant> m_values; // Whole: row-major, m_columns.size() per row

    // RowByRow: the table, the statement with its values, the rowids in result order, the row last read.
    QString m_table;
    QString m_keySql;
    QVariantList m_keyParams;
    std::vector<qint64> m_keys;
    mutable int m_cachedRow = -1;
    mutable std::vector<QVariant> m_cache;

    int m_indexedColumn = -1;
    QHash<QString, int> m_index; // value as text -> first position holding it

    int m_rowCount = 0;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;

    EditState m_state = EditState::Browse;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
};
