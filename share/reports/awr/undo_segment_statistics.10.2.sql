--| Undo use in each statistics period of the interval, latest first: undo blocks written,
--| transactions, the longest query, the peak of concurrent transactions, the tuned undo retention,
--| errors ("snapshot too old", out of space) and steals or reuse of unexpired and expired undo.
--| It shows when in the interval undo pressure peaked.
select to_char(end_time, 'DD-MON-YY HH24:MI') end_time,
       undoblks "Undo Blocks",
       txncount "Transactions",
       maxquerylen "Max Query Length (s)",
       maxconcurrency "Max Concurrency",
       tuned_undoretention / 60 "Tuned Retention (min)",
       ssolderrcnt "Snapshot Too Old Errors",
       nospaceerrcnt "Out of Space Errors",
       unxpstealcnt "Unexpired Stolen",
       unxpblkrelcnt "Unexpired Released",
       unxpblkreucnt "Unexpired Reused",
       expstealcnt "Expired Stolen",
       expblkrelcnt "Expired Released",
       expblkreucnt "Expired Reused"
  from dba_hist_undostat
 where snap_id > :pBgnSnap
   and snap_id <= :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by dba_hist_undostat.end_time desc
