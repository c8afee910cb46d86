--| Undo use over the interval per undo tablespace: undo blocks written, transactions, the longest
--| query, the peak number of concurrent transactions, "snapshot too old" and out-of-space errors, and
--| how often active undo extents were stolen or reused. Any ORA-01555 or out-of-space error, or
--| stealing of unexpired extents, means the undo tablespace or retention is too small.
select undotsn,
       sum(undoblks) "Undo Blocks",
       sum(txncount) "Transactions",
       max(maxquerylen) "Max Query Length (s)",
       max(maxconcurrency) "Max Concurrency",
       sum(ssolderrcnt) "Snapshot Too Old Errors",
       sum(nospaceerrcnt) "Out of Space Errors",
       sum(unxpstealcnt) "Unexpired Stolen",
       sum(unxpblkrelcnt) "Unexpired Released",
       sum(unxpblkreucnt) "Unexpired Reused",
       sum(expstealcnt) "Expired Stolen",
       sum(expblkrelcnt) "Expired Released",
       sum(expblkreucnt) "Expired Reused"
  from dba_hist_undostat
 where snap_id > :pBgnSnap
   and snap_id <= :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 group by undotsn
 order by undotsn
