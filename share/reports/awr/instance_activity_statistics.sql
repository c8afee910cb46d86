--| Every cumulative system statistic that changed over the interval, with its total, rate per second
--| and rate per transaction, in name order. It is the raw material behind the load profile and the
--| ratios; statistics that hold a current value rather than a count are in the absolute values report.
with rate as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds,
         {pkg}.getTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) transactions
    from dual
)
select e.stat_name StatName,
       e.value - nvl(b.value, 0) "Total",
       decode(r.seconds, 0, 0, (e.value - nvl(b.value, 0)) / r.seconds) "Per Second",
       decode(r.transactions, 0, 0, (e.value - nvl(b.value, 0)) / r.transactions) "Per Transaction"
  from dba_hist_sysstat e, dba_hist_sysstat b, rate r
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.stat_id(+) = e.stat_id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.value > nvl(b.value, 0)
   and e.stat_name not in ('logons current', 'opened cursors current', 'session cursor cache count',
                           'session pga memory', 'session pga memory max', 'session uga memory',
                           'session uga memory max', 'workarea memory allocated')
 order by e.stat_name
