--| The undo statistics of each ten-minute period in the interval, newest first: undo blocks used,
--| transactions, longest query (s), highest number of concurrent transactions, ORA-01555 snapshot
--| too old and out-of-space errors, and unexpired and expired undo blocks stolen, released or
--| reused. Unexpired steals and snapshot too old errors mean the undo tablespace or retention is short.
select to_char(u.end_time, 'YYYY-MM-DD HH24:MI:SS') end_time,
       to_char(u.begin_time, 'YYYY-MM-DD HH24:MI:SS') "Begin Time",
       u.undotsn "Undo TS#",
       u.undoblks "Undo Blocks",
       u.txncount "Transactions",
       u.maxquerylen "Max Query Length (s)",
       u.maxconcurrency "Max Concurrency",
       u.ssolderrcnt "Snapshot Too Old",
       u.nospaceerrcnt "Out of Space",
       u.unxpstealcnt "Unexpired Stolen",
       u.unxpblkrelcnt "Unexpired Released",
       u.unxpblkreucnt "Unexpired Reused",
       u.expstealcnt "Expired Stolen",
       u.expblkrelcnt "Expired Released",
       u.expblkreucnt "Expired Reused"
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
 order by u.end_time desc, u.undotsn
