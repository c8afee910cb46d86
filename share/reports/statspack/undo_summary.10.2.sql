--| The undo statistics of the interval summed per undo tablespace: undo blocks used, transactions,
--| the longest query (s), the highest concurrency, snapshot too old and out-of-space errors, undo blocks
--| stolen, released or reused, and the lowest and highest self-tuned retention (s). Unexpired steals or
--| snapshot too old errors mean the undo tablespace or UNDO_RETENTION is too small.
select u.undotsn undotsn,
       sum(u.undoblks) "Undo Blocks",
       sum(u.txncount) "Transactions",
       max(u.maxquerylen) "Max Query Length (s)",
       max(u.maxconcurrency) "Max Concurrency",
       sum(u.ssolderrcnt) "Snapshot Too Old",
       sum(u.nospaceerrcnt) "Out of Space",
       sum(u.unxpstealcnt) "Unexpired Stolen",
       sum(u.unxpblkrelcnt) "Unexpired Released",
       sum(u.unxpblkreucnt) "Unexpired Reused",
       sum(u.expstealcnt) "Expired Stolen",
       sum(u.expblkrelcnt) "Expired Released",
       sum(u.expblkreucnt) "Expired Reused",
       min(u.tuned_undoretention) "Min Tuned Retention (s)",
       max(u.tuned_undoretention) "Max Tuned Retention (s)"
  from stats$undostat u, stats$snapshot b, stats$snapshot e
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and u.dbid = :pDbId
   and u.instance_number = :pInstNum
   and u.snap_id > :pBgnSnap
   and u.snap_id <= :pEndSnap
   and u.end_time > b.snap_time
   and u.begin_time < e.snap_time
 group by u.undotsn
 order by u.undotsn
