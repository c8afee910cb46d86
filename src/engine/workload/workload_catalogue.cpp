/*
 * Holds the fixed catalogue that the workload figures are built from: statistics, wait events,
 * segments, SQL statements, latches, buffer busy block classes, library cache namespaces, row
 * cache parameters and enqueue types. Each accessor builds its table once, in a function-local
 * static, and returns it by reference for the rest of the program's life. Every rate array follows
 * the Channel order: OLTP, batch, runaway scan, lock storm, log switch. A figure is therefore each
 * rate times that channel's load-seconds, summed over the five channels.
 */
#include "engine/workload/workload_catalogue.h"

namespace orx::engine::workload {

// Rates are per second of full load in the order OLTP, batch, runaway scan, lock storm, log switch.
const std::vector<StatisticDefinition>& statistics() {
    // Entries are number, name, v$sysstat class mask and rates. Numbers rise but leave gaps.
    // Entries with empty rates are the ones the instance state computes from other figures. For
    // scale, an hour of full OLTP load alone is 3600 load-seconds, which gives 45 × 3600 = 162,000
    // user commits and 190,000 × 3600 = 684,000,000 bytes of redo size.
    static const std::vector<StatisticDefinition> all = {
        {0, "logons cumulative", 1, {0.4, 0.05, 0, 0.2, 0}},
        {1, stat::logonsCurrent, 1, {}},
        {2, "opened cursors cumulative", 1, {180, 40, 5, 60, 0}},
        {3, stat::cursorsCurrent, 1, {}},
        {4, "user commits", 1, {45, 6, 0, 20, 30}},
        {5, "user rollbacks", 1, {0.6, 0.02, 0, 4, 0}},
        {6, "user calls", 1, {520, 60, 10, 150, 40}},
        {7, "recursive calls", 1, {260, 180, 20, 60, 10}},
        {9, stat::logicalReads, 1, {}},
        {12, stat::cpuUsed, 1, {}},
        {13, "session connect time", 1, {0, 0, 0, 0, 0}},
        {17, stat::recursiveCpu, 1, {4, 12, 1, 2, 0.5}},
        {20, "session pga memory", 1, {}},
        {23, "enqueue requests", 4, {95, 14, 1, 220, 10}},
        {24, "enqueue conversions", 4, {3, 1, 0, 12, 0}},
        {25, "enqueue waits", 4, {0.3, 0.05, 0, 45, 0.2}},
        {26, "enqueue deadlocks", 4, {0, 0, 0, 0.02, 0}},
        {27, "enqueue releases", 4, {95, 14, 1, 218, 10}},
        {40, stat::dbBlockGets, 8, {}},
        {41, stat::consistentGets, 8, {}},
        {42, stat::physicalReads, 8, {}},
        {43, "db block changes", 8, {900, 2600, 5, 300, 1200}},
        {44, "consistent changes", 8, {40, 90, 2, 20, 5}},
        {45, "physical writes", 8, {42, 310, 1, 12, 90}},
        {46, "physical reads direct", 8, {2, 240, 180, 0, 0}},
        {47, "physical writes direct", 8, {1, 160, 0, 0, 0}},
        {50, "free buffer requested", 8, {140, 1900, 2400, 10, 120}},
        {51, "dirty buffers inspected", 8, {2, 60, 40, 0, 8}},
        {52, "free buffer inspected", 8, {150, 2100, 2600, 12, 140}},
        {60, "DBWR checkpoints", 8, {0.0005, 0.001, 0, 0, 0.02}},
        {61, "DBWR checkpoint buffers written", 8, {20, 120, 0, 4, 260}},
        {62, "DBWR transaction table writes", 8, {0.3, 1, 0, 0.1, 0.5}},
        {70, "redo entries", 2, {480, 2100, 4, 260, 1500}},
        {71, "redo size", 2, {190000, 1400000, 2000, 70000, 1800000}},
        {72, "redo buffer allocation retries", 2, {0.02, 0.9, 0, 0.01, 14}},
        {73, "redo log space requests", 2, {0.01, 0.3, 0, 0, 9}},
        {74, "redo log space wait time", 2, {0.02, 0.8, 0, 0, 60}},
        {75, "redo synch writes", 2, {46, 5, 0, 21, 31}},
        {76, "redo writes", 2, {40, 80, 0.1, 18, 70}},
        {77, "redo wastage", 2, {52000, 90000, 20, 25000, 110000}},
        {78, "redo blocks written", 2, {480, 2900, 4, 180, 3700}},
        {79, "background checkpoints completed", 2, {0.0004, 0.002, 0, 0, 0.03}},
        {90, "table scans (short tables)", 64, {70, 20, 1, 15, 2}},
        {91, "table scans (long tables)", 64, {0.2, 3, 4, 0, 0}},
        {92, "table scan rows gotten", 64, {9000, 340000, 900000, 200, 100}},
        {93, "table scan blocks gotten", 64, {600, 21000, 52000, 20, 10}},
        {94, "table fetch by rowid", 64, {3800, 2600, 20, 700, 140}},
        {95, "table fetch continued row", 64, {12, 30, 40, 1, 1}},
        {96, "index fast full scans (full)", 64, {0.05, 1.5, 0, 0, 0}},
        {97, "leaf node splits", 128, {2, 19, 0, 0.5, 1}},
        {110, stat::executeCount, 64, {}},
        {111, stat::parseTotal, 64, {}},
        {112, stat::parseHard, 64, {}},
        {113, stat::parseCpu, 64, {3, 1, 0.1, 1, 0.2}},
        {114, "parse time elapsed", 64, {5, 2, 0.2, 2, 0.4}},
        {120, "sorts (memory)", 64, {28, 40, 1, 5, 1}},
        {121, "sorts (disk)", 64, {0.001, 0.08, 0.02, 0, 0}},
        {122, "sorts (rows)", 64, {2200, 180000, 50000, 200, 50}},
        {130, "SQL*Net roundtrips to/from client", 1, {510, 55, 10, 150, 40}},
        {131, "bytes sent via SQL*Net to client", 1, {190000, 42000, 900000, 30000, 9000}},
        {132, "bytes received via SQL*Net from client", 1, {150000, 17000, 3000, 45000, 12000}},
        {140, "transaction rollbacks", 128, {0.3, 0.01, 0, 4, 0}},
        {141, "workarea executions - optimal", 64, {30, 42, 1, 5, 1}},
        {142, "workarea executions - onepass", 64, {0, 0.05, 0.02, 0, 0}},
        {143, "workarea executions - multipass", 64, {0, 0.002, 0, 0, 0}},
        {150, "messages sent", 128, {44, 90, 0.2, 19, 95}},
        {151, "messages received", 128, {44, 90, 0.2, 19, 95}},
    };
    return all;
}

// Idle events wait per elapsed second (the first rate), the others per load-second.
const std::vector<EventDefinition>& events() {
    // Entries are number, name, wait class, wait rates, mean wait in milliseconds, idle flag and
    // background flag. Idle events carry only a first rate. For example, pmon timer at 0.33 gives
    // about 1,188 waits an hour at about 2,980 ms each, close to the whole hour. Buffer busy waits
    // has empty rates because its count comes from the waitClasses rates.
    static const std::vector<EventDefinition> all = {
        {1, "db file sequential read", "User I/O", {95, 420, 30, 10, 20}, 6.5, false, false},
        {2, "db file scattered read", "User I/O", {3, 160, 1400, 0, 0}, 11, false, false},
        {3, "direct path read", "User I/O", {0.5, 80, 260, 0, 0}, 4, false, false},
        {4, "direct path write", "User I/O", {0.2, 45, 0, 0, 0}, 5, false, false},
        {5, "log file sync", "Commit", {45, 5, 0, 20, 31}, 3.2, false, false},
        {6, "log file parallel write", "System I/O", {40, 80, 0.1, 18, 70}, 2.4, false, true},
        {7, "db file parallel write", "System I/O", {3, 24, 0.1, 1, 12}, 8, false, true},
        {8, "control file parallel write", "System I/O", {0.35, 0.4, 0, 0, 1.2}, 5, false, true},
        {9, "log file switch completion", "Configuration", {0.002, 0.05, 0, 0, 6}, 90, false, false},
        {10, "log file switch (checkpoint incomplete)", "Configuration", {0, 0.02, 0, 0, 4}, 240, false, false},
        {11, "enq: TX - row lock contention", "Application", {0.25, 0.02, 0, 42, 0}, 380, false, false},
        {12, "buffer busy waits", "Concurrency", {}, 9, false, false},
        {13, "latch: cache buffers chains", "Concurrency", {1.5, 12, 30, 2, 0}, 1.2, false, false},
        {14, "latch: shared pool", "Concurrency", {0.4, 0.2, 0, 0.1, 0}, 2.5, false, false},
        {15, "library cache pin", "Concurrency", {0.1, 0.05, 0, 0.2, 0}, 4, false, false},
        {16, "SQL*Net message to client", "Network", {510, 55, 10, 150, 40}, 0.003, false, false},
        {17, "SQL*Net more data to client", "Network", {20, 4, 60, 1, 0}, 0.05, false, false},
        {18, "SQL*Net message from client", "Idle", {24, 0, 0, 0, 0}, 1900, true, false},
        {19, "rdbms ipc message", "Idle", {3.2, 0, 0, 0, 0}, 2400, true, true},
        {20, "pmon timer", "Idle", {0.33, 0, 0, 0, 0}, 2980, true, true},
        {21, "smon timer", "Idle", {0.0033, 0, 0, 0, 0}, 299000, true, true},
        {22, "jobq slave wait", "Idle", {0.2, 0, 0, 0, 0}, 480, true, true},
    };
    return all;
}

const std::vector<SegmentDefinition>& segments() {
    // Eleven segments: ten from the APP schema in USERS and the dictionary table OBJ$ in SYSTEM.
    // Every segment named in sqlStatements appears in this list.
    static const std::vector<SegmentDefinition> all = {
        {"APP", "ORDERS", "TABLE", "USERS"},        {"APP", "ORDER_LINES", "TABLE", "USERS"},
        {"APP", "CUSTOMERS", "TABLE", "USERS"},     {"APP", "PRODUCTS", "TABLE", "USERS"},
        {"APP", "STOCK", "TABLE", "USERS"},         {"APP", "INVOICES", "TABLE", "USERS"},
        {"APP", "AUDIT_TRAIL", "TABLE", "USERS"},   {"APP", "ORDERS_PK", "INDEX", "USERS"},
        {"APP", "ORDER_LINES_FK", "INDEX", "USERS"}, {"APP", "CUSTOMERS_PK", "INDEX", "USERS"},
        {"SYS", "OBJ$", "TABLE", "SYSTEM"},
    };
    return all;
}

const std::vector<SqlDefinition>& sqlStatements() {
    // Fields are text, module, segment, command type, executions per load-second, gets per
    // execution, disk share, rows per execution and CPU microseconds per get. At full OLTP load
    // the first statement runs 24 times a second at 14 gets each, which is 336 gets a second,
    // about 4 of them from disk at 0.012. The billing and housekeeping statements have rates only
    // in the batch channel, and the hinted full scan only in the runaway scan channel, so each
    // gets executions only while its channel runs.
    static const std::vector<SqlDefinition> all = {
        {"SELECT o.order_id, o.status, o.total FROM orders o WHERE o.customer_id = :b1 ORDER BY o.order_date DESC",
         "OrderEntry", "ORDERS", 3, {24, 0, 0, 2, 0}, 14, 0.012, 6, 22},
        {"SELECT l.product_id, l.quantity, l.price FROM order_lines l WHERE l.order_id = :b1", "OrderEntry",
         "ORDER_LINES", 3, {60, 0, 0, 4, 0}, 9, 0.018, 4, 18},
        {"SELECT c.name, c.credit_limit, c.segment FROM customers c WHERE c.customer_id = :b1", "OrderEntry",
         "CUSTOMERS", 3, {38, 0, 0, 3, 0}, 4, 0.005, 1, 15},
        {"SELECT p.name, p.list_price FROM products p WHERE p.product_id = :b1", "OrderEntry", "PRODUCTS", 3,
         {72, 0, 0, 2, 0}, 3, 0.002, 1, 14},
        {"INSERT INTO orders (order_id, customer_id, order_date, status, total) VALUES (:b1, :b2, SYSDATE, 'NEW', :b3)",
         "OrderEntry", "ORDERS", 2, {6, 0, 0, 1, 0}, 12, 0.02, 1, 40},
        {"INSERT INTO order_lines (order_id, line_no, product_id, quantity, price) VALUES (:b1, :b2, :b3, :b4, :b5)",
         "OrderEntry", "ORDER_LINES", 2, {18, 0, 0, 3, 0}, 10, 0.02, 1, 35},
        {"UPDATE stock SET quantity = quantity - :b1 WHERE product_id = :b2 AND warehouse_id = :b3", "OrderEntry", "STOCK",
         6, {18, 0, 0, 26, 0}, 6, 0.01, 1, 30},
        {"UPDATE orders SET status = :b1 WHERE order_id = :b2", "Shipping", "ORDERS", 6, {5, 0, 0, 9, 0}, 7, 0.015, 1, 28},
        {"SELECT COUNT(*) FROM order_lines l, products p WHERE l.product_id = p.product_id AND p.category = :b1",
         "Reports", "ORDER_LINES", 3, {0.05, 0, 0, 0, 0}, 26000, 0.06, 1, 4},
        {"SELECT /*+ FULL(o) */ o.customer_id, SUM(o.total) FROM orders o WHERE o.order_date > SYSDATE - :b1 GROUP BY o.customer_id",
         "Ad hoc query", "ORDERS", 3, {0, 0, 0.004, 0, 0}, 2600000, 0.45, 90000, 3},
        {"INSERT INTO invoices (invoice_id, order_id, amount, created) SELECT invoice_seq.NEXTVAL, order_id, total, SYSDATE "
         "FROM orders WHERE status = 'SHIPPED' AND invoiced = 'N'",
         "NightlyBilling", "INVOICES", 2, {0, 0.02, 0, 0, 0}, 180000, 0.35, 4200, 5},
        {"UPDATE orders SET invoiced = 'Y' WHERE status = 'SHIPPED' AND invoiced = 'N'", "NightlyBilling", "ORDERS", 6,
         {0, 0.02, 0, 0, 0}, 150000, 0.3, 4200, 6},
        {"DELETE FROM audit_trail WHERE logged < SYSDATE - 90", "Housekeeping", "AUDIT_TRAIL", 7, {0, 0.004, 0, 0, 0},
         420000, 0.5, 26000, 4},
        {"INSERT INTO audit_trail (logged, username, action) VALUES (SYSDATE, USER, :b1)", "OrderEntry", "AUDIT_TRAIL", 2,
         {30, 2, 0, 6, 80}, 5, 0.01, 1, 25},
        {"BEGIN pkg_orders.confirm(:b1, :b2); END;", "OrderEntry", "ORDERS", 47, {6, 0, 0, 1, 0}, 45, 0.01, 1, 30},
        {"SELECT obj#, type#, ctime, mtime, stime, status FROM obj$ WHERE owner# = :1 AND name = :2 AND namespace = :3",
         "", "OBJ$", 3, {11, 6, 0.5, 1, 0.2}, 4, 0.001, 1, 12},
    };
    return all;
}

const std::vector<LatchDefinition>& latches() {
    // Each latch is given as number, name, gets per logical read and miss share. For cache buffers
    // chains, 2.1 gets per logical read turns 10,000 logical reads into 21,000 gets, and a miss
    // share of 0.0004 is about 8 misses among them.
    static const std::vector<LatchDefinition> all = {
        {1, "cache buffers chains", 2.1, 0.0004},     {2, "cache buffers lru chain", 0.03, 0.002},
        {3, "shared pool", 0.012, 0.003},            {4, "library cache", 0.045, 0.002},
        {5, "row cache objects", 0.03, 0.0008},      {6, "redo allocation", 0.01, 0.004},
        {7, "redo copy", 0.004, 0.0001},             {8, "redo writing", 0.002, 0.001},
        {9, "enqueues", 0.009, 0.0005},              {10, "enqueue hash chains", 0.009, 0.0009},
        {11, "session allocation", 0.002, 0.001},    {12, "messages", 0.004, 0.0007},
        {13, "checkpoint queue latch", 0.006, 0.0002}, {14, "SQL memory manager workarea list latch", 0.001, 0.0001},
    };
    return all;
}

const std::vector<NamedRates>& waitClasses() {
    // Rates per buffer block class. The data block class carries the largest rates, and runaway
    // scans weigh heaviest there at 14. All sort block rates are zero, so that class never gains
    // waits.
    static const std::vector<NamedRates> all = {
        {"data block", {1.2, 6, 14, 3, 0.5}}, {"segment header", {0.05, 0.8, 0.2, 0.2, 0}},
        {"undo header", {0.04, 0.5, 0, 0.6, 0.1}}, {"undo block", {0.03, 0.2, 0, 0.3, 0}},
        {"file header block", {0, 0.01, 0, 0, 0}},  {"sort block", {0, 0, 0, 0, 0}},
        {"1st level bmb", {0.01, 0.1, 0, 0, 0}},    {"2nd level bmb", {0, 0.02, 0, 0, 0}},
    };
    return all;
}

const std::vector<NamedRates>& libraryNamespaces() {
    // SQL AREA and TABLE/PROCEDURE carry most of the gets. OBJECT and PIPE are listed with
    // all-zero rates.
    static const std::vector<NamedRates> all = {
        {"SQL AREA", {240, 90, 6, 70, 12}}, {"TABLE/PROCEDURE", {110, 40, 2, 30, 4}},
        {"BODY", {12, 3, 0, 3, 0}},         {"TRIGGER", {2, 1, 0, 0.5, 0}},
        {"INDEX", {0.4, 0.2, 0, 0, 0}},     {"CLUSTER", {0.9, 0.4, 0, 0.1, 0}},
        {"OBJECT", {0, 0, 0, 0, 0}},        {"PIPE", {0, 0, 0, 0, 0}},
    };
    return all;
}

const std::vector<NamedRates>& rowCacheParameters() {
    // dc_users and dc_object_ids lead under OLTP and dc_histogram_defs under batch, while
    // dc_awr_control stays near zero.
    static const std::vector<NamedRates> all = {
        {"dc_objects", {22, 12, 1, 3, 0.5}},        {"dc_users", {38, 8, 1, 8, 1}},
        {"dc_tablespaces", {2, 4, 0.2, 0.2, 0}},    {"dc_segments", {6, 9, 1, 1, 0.2}},
        {"dc_histogram_defs", {9, 14, 2, 0.5, 0}},  {"dc_sequences", {0.6, 0.4, 0, 0.1, 0}},
        {"dc_rollback_segments", {4, 6, 0, 2, 1}},  {"dc_object_ids", {30, 16, 1, 4, 0.5}},
        {"dc_usernames", {3, 0.5, 0, 0.4, 0}},      {"dc_awr_control", {0.01, 0.01, 0, 0, 0}},
    };
    return all;
}

const std::vector<NamedRates>& enqueueTypes() {
    // TX rises from 46 under OLTP to 200 in a lock storm. CF and CI react most to log switch
    // storms, and RO requests come only from batch.
    static const std::vector<NamedRates> all = {
        {"TX", {46, 6, 0, 200, 30}}, {"TM", {40, 6, 0.5, 18, 2}}, {"SQ", {0.6, 0.3, 0, 0, 0}},
        {"HW", {0.2, 3, 0, 0, 0.5}}, {"CF", {0.4, 0.5, 0, 0, 4}}, {"CI", {0.1, 0.1, 0, 0, 2}},
        {"RO", {0, 0.2, 0, 0, 0}},   {"TT", {0.2, 0.2, 0, 0, 0}},
    };
    return all;
}

}  // namespace orx::engine::workload
