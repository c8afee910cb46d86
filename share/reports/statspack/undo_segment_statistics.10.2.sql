--| The undo statistics of each ten-minute period in the interval, newest first: undo blocks used,
--| transactions, longest query (s), highest concurrency, snapshot too old and out-of-space errors,
--| unexpired and expired blocks stolen, released or reused, the self-tuned retention (s) and the active,
--| unexpired and expired undo blocks. Unexpired steals and snapshot too old errors mean too little undo.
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
       u.expblkreucnt "Expired Reused",
       u.tuned_undoretention "Tuned Retention (s)",
       u.activeblks "Active Blocks",
       u.unexpiredblks "Unexpired Blocks",
       u.expiredblks "Expired Blocks"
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
